// The popup shown when the level is lost; its button plays the same picture again.
#pragma once

#include "ui/mainscene/LevelEndPopup.h"

namespace Game::Scene::MainScene::UI {

class LoosePopup : public LevelEndPopup {
public:
    LoosePopup() = default;

    void ResetLevel();

protected:
    void MoveOn() override { ResetLevel(); }
};

} // namespace Game::Scene::MainScene::UI
