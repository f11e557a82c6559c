#include "ui/MainSceneUIManager.h"

#include "app/MainSceneManager.h"
#include "platform/core/Log.h"
#include "ui/LeaveGamePopup.h"

namespace Game::Scene::MainScene::UI {

MainSceneManager* MainSceneUIManager::sceneManager() const {
    return dynamic_cast<MainSceneManager*>(AUIManager::sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel() {
    OpenPopup<LeaveGamePopup>();
}

} // namespace Game::Scene::MainScene::UI
