/*
 * Supplies the win popup's step: the level's NextLevel, run through MoveLevel.
 */
#include "ui/mainscene/WinPopup.h"

#include "gameplay/Level.h"

namespace Game::Scene::MainScene::UI {

void WinPopup::NextLevel() {
    MoveLevel(&Level::NextLevel, "WinPopup");
}

} // namespace Game::Scene::MainScene::UI
