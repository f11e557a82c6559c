/*
 * Quits the application on accept, and narrows the inherited manager reference to the main scene's
 * manager, giving null when it is of another kind.
 */
#include "ui/LeaveGamePopup.h"

#include "app/ApplicationManager.h"
#include "platform/core/Log.h"
#include "ui/MainSceneUIManager.h"

namespace Game::Scene::MainScene::UI {

MainSceneUIManager* LeaveGamePopup::UIManager() const {
    return dynamic_cast<MainSceneUIManager*>(AUIPopup::UIManager.get());
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    platform::Log::info("LeaveGamePopup - leaving the game");
    ApplicationManager::Quit();
}

} // namespace Game::Scene::MainScene::UI
