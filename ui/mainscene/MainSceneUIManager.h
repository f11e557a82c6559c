// The main scene's interface manager: leaving the root panel asks first, through the
// leave popup, instead of quitting at once.
#pragma once

#include "ui/framework/AUIManager.h"

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager : public Game::UI::AUIManager {
public:
    MainSceneUIManager() = default;

    void OnLeaveRootPanel() override;
};

} // namespace Game::Scene::MainScene::UI
