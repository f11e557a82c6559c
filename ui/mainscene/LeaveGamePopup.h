// The main scene's "leave the game?" popup: accept quits the application; declining or
// closing it only closes it. Game time stands still while it asks.
#pragma once

#include "ui/framework/AConfirmPopup.h"
#include "ui/mainscene/PausingPopup.h"

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager;

class LeaveGamePopup : public PausingPopup<Game::UI::AConfirmPopup> {
public:
    LeaveGamePopup() = default;

    MainSceneUIManager* UIManager() const;
    void OnAcceptButtonPressed() override;
};

} // namespace Game::Scene::MainScene::UI
