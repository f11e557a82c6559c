// The pause popup, opened by the main panel's pause button: game time stands still while it
// shows. Its close button (also the back key) resumes; "Restart" asks once, then plays the
// picture again from the start; "Settings" opens the settings popup, which comes back here; "Leave"
// asks, through the leave popup, whether to leave the game.
#pragma once

#include "ui/framework/AClosablePopup.h"
#include "ui/mainscene/PausingPopup.h"

namespace Game::Scene::MainScene::UI {

class PausePopup : public PausingPopup<Game::UI::AClosablePopup> {
public:
    PausePopup() = default;

    platform::Ref<Game::UI::PushButton> m_restartButton;  // authored
    platform::Ref<Game::UI::PushButton> m_leaveButton;    // authored
    platform::Ref<Game::UI::PushButton> m_settingsButton; // authored, optional

    void Restart();
    void Leave();
    void OpenSettings();

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_restartSubscription;
    platform::Subscription m_leaveSubscription;
    platform::Subscription m_settingsSubscription;
};

} // namespace Game::Scene::MainScene::UI
