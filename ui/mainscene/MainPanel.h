// The main scene's panel: carries the level bar and opens the win or the lose popup
// when the game state reports the outcome of the level; its pause button opens the pause
// popup, its settings button the settings popup.
#pragma once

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

    MainSceneUIManager* UIManager() const;
    void OpenLoosePopup();
    void OpenWinPopup();
    void OpenPausePopup();
    void OpenSettingsPopup();

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_looseSubscription;
    platform::Subscription m_winSubscription;
    platform::Subscription m_pauseSubscription;
    platform::Subscription m_settingsSubscription;
};

} // namespace Game::Scene::MainScene::UI
