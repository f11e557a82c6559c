/*
 * Adds a pause key on top of the base manager's update, and puts a popup between the root panel
 * and leaving the game.
 */
#include "ui/mainscene/MainSceneUIManager.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/PausePopup.h"

namespace Game::Scene::MainScene::UI {

void MainSceneUIManager::update() {
    AUIManager::update();
    const platform::EventSystem* events = platform::EventSystem::of(engine());
    if (!events ||
        !(events->getKeyDown(platform::KeyCode::P) || events->getKeyDown(platform::KeyCode::ControllerStart)))
        return;
    // The pause popup is tested first, so one key both opens and closes it. Under another popup
    // neither branch runs and the key does nothing.
    if (dynamic_cast<PausePopup*>(activePopup()))
        Back();
    else if (auto* panel = dynamic_cast<MainPanel*>(currentPanel()); panel && !activePopup())
        if (Game::UI::PushButton* pause = panel->m_pauseButton.get()) pause->Press();
}

void MainSceneUIManager::OnLeaveRootPanel() {
    platform::Log::info("MainSceneUIManager - asking before leaving: leave popup");
    OpenPopup<LeaveGamePopup>();
}

} // namespace Game::Scene::MainScene::UI
