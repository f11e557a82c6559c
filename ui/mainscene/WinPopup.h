// The popup shown when the level is won; its button starts the next level.
#pragma once

#include "ui/mainscene/LevelEndPopup.h"

namespace Game::Scene::MainScene::UI {

class WinPopup : public LevelEndPopup {
public:
    WinPopup() = default;

    void NextLevel();

protected:
    void MoveOn() override { NextLevel(); }
};

} // namespace Game::Scene::MainScene::UI
