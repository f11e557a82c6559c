// The main scene's interface manager: leaving the root panel asks first, through the
// leave popup, instead of quitting at once.
#pragma once

#include "ui/AUIManager.h"

namespace Game::Scene::MainScene {
class MainSceneManager;
}

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager : public Game::UI::AUIManager {
public:
    MainSceneUIManager() = default;

    // The owning scene manager as the main scene's; null when it is of another kind.
    MainSceneManager* sceneManager() const;
    void OnLeaveRootPanel() override;
};

} // namespace Game::Scene::MainScene::UI
