/*
 * Opens the leave popup when the root panel is left, so that quitting waits for an answer, and
 * narrows the inherited scene manager by a checked cast.
 */
#include "ui/MainSceneUIManager.h"

#include "app/MainSceneManager.h"
#include "platform/core/Log.h"
#include "ui/LeaveGamePopup.h"

namespace Game::Scene::MainScene::UI {

MainSceneManager* MainSceneUIManager::sceneManager() const {
    return dynamic_cast<MainSceneManager*>(AUIManager::sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel() {
    platform::Log::info("MainSceneUIManager - asking before leaving: leave popup");
    OpenPopup<LeaveGamePopup>();
}

} // namespace Game::Scene::MainScene::UI
