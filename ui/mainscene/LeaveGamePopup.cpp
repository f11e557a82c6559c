/*
 * Accepting asks the engine to quit and leaves the popup open; UIManager narrows the base popup's
 * manager to the main scene's type, null if it is another.
 */
#include "ui/mainscene/LeaveGamePopup.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/mainscene/MainSceneUIManager.h"

namespace Game::Scene::MainScene::UI {

MainSceneUIManager* LeaveGamePopup::UIManager() const {
    return dynamic_cast<MainSceneUIManager*>(AUIPopup::UIManager.get());
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    platform::Log::info("LeaveGamePopup - leaving the game");
    engine().quit();
}

} // namespace Game::Scene::MainScene::UI
