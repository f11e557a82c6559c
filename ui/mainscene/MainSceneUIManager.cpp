/*
 * Answers the framework's call for leaving the root panel by opening the leave popup, after a log
 * line.
 */
#include "ui/mainscene/MainSceneUIManager.h"

#include "platform/core/Log.h"
#include "ui/mainscene/LeaveGamePopup.h"

namespace Game::Scene::MainScene::UI {

void MainSceneUIManager::OnLeaveRootPanel() {
    platform::Log::info("MainSceneUIManager - asking before leaving: leave popup");
    OpenPopup<LeaveGamePopup>();
}

} // namespace Game::Scene::MainScene::UI
