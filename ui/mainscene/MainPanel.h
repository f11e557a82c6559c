// The main scene's panel: carries the level bar and opens the win or the lose popup
// when the game state reports the outcome of the level (the win popup once the win's burst
// and zoom have played); its pause button opens the pause popup, its settings button the
// settings popup, its yard button the yard.
#pragma once

#include "platform/core/Routine.h"
#include "ui/framework/AUIPanel.h"

namespace Game::UI {
class PushButton;
}

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager;

class MainPanel : public Game::UI::AUIPanel {
public:
    MainPanel() = default;

    platform::Ref<Game::UI::PushButton> m_pauseButton;    // authored, optional
    platform::Ref<Game::UI::PushButton> m_settingsButton; // authored, optional
    platform::Ref<Game::UI::PushButton> m_yardButton;     // authored, optional
    // Seconds between the win and its popup, on the interface's own time (a pause does not
    // hold it back); 0 opens it at once.
    float m_winPopupDelay = 1.0f;

    MainSceneUIManager* UIManager() const;
    void OpenLoosePopup();
    void OpenWinPopup();
    void OpenPausePopup();
    void OpenSettingsPopup();
    void OpenYard();

protected:
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void Won();
    platform::Routine OpenWinPopupLater();
    // A won level whose popup has not opened yet: the panel hidden meanwhile (the yard)
    // stopped the wait, and opens it when shown again.
    bool m_winPending = false;
    platform::Subscription m_looseSubscription;
    platform::Subscription m_winSubscription;
    platform::Subscription m_pauseSubscription;
    platform::Subscription m_settingsSubscription;
    platform::Subscription m_yardSubscription;
};

} // namespace Game::Scene::MainScene::UI
