// The main scene's interface manager: leaving the root panel asks first, through the
// leave popup, instead of quitting at once. P (or a controller's Start) pauses through the main
// panel's pause button and, pressed again on the pause popup, resumes.
#pragma once

#include "ui/framework/AUIManager.h"

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager : public Game::UI::AUIManager {
public:
    MainSceneUIManager() = default;

    void OnLeaveRootPanel() override;

protected:
    void update() override;
};

} // namespace Game::Scene::MainScene::UI
