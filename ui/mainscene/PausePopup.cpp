#include "ui/mainscene/PausePopup.h"

#include "platform/core/Log.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/RestartConfirmPopup.h"
#include "ui/mainscene/SettingsPopup.h"

namespace Game::Scene::MainScene::UI {

void PausePopup::start() {
    if (Game::UI::PushButton* button = m_restartButton.get())
        m_restartSubscription = button->onClick.subscribe([this] { Restart(); });
    if (Game::UI::PushButton* button = m_leaveButton.get())
        m_leaveSubscription = button->onClick.subscribe([this] { Leave(); });
    if (Game::UI::PushButton* button = m_settingsButton.get())
        m_settingsSubscription = button->onClick.subscribe([this] { OpenSettings(); });
}

void PausePopup::onDestroy() {
    m_restartSubscription.reset();
    m_leaveSubscription.reset();
    m_settingsSubscription.reset();
    AClosablePopup::onDestroy();
}

void PausePopup::Restart() {
    // The confirmation holds the pause in turn, restarts on a yes and comes back here on a no.
    Game::UI::AUIManager* manager = AUIPopup::UIManager.get();
    if (!manager) return;
    platform::Log::info("PausePopup - asking before a restart");
    if (auto* confirm = manager->OpenPopup<RestartConfirmPopup>()) confirm->returnTo = this;
}

void PausePopup::Leave() {
    // The leave popup holds the pause in turn, and opening it closes this one.
    if (Game::UI::AUIManager* manager = AUIPopup::UIManager.get()) manager->OpenPopup<LeaveGamePopup>();
}

void PausePopup::OpenSettings() {
    // The settings popup holds the pause in turn and brings this one back when it closes.
    Game::UI::AUIManager* manager = AUIPopup::UIManager.get();
    if (!manager) return;
    platform::Log::info("PausePopup - settings popup");
    // The way back is set on the popup that OpenPopup returns, so it can only follow the call. A
    // null result leaves nothing to return to.
    if (SettingsPopup* settings = manager->OpenPopup<SettingsPopup>()) settings->returnTo = this;
}

} // namespace Game::Scene::MainScene::UI
