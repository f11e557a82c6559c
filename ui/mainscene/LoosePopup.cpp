#include "ui/mainscene/LoosePopup.h"

#include "gameplay/Level.h"

namespace Game::Scene::MainScene::UI {

void LoosePopup::ResetLevel() {
    MoveLevel(&Level::RestartLevel, "LoosePopup");
}

} // namespace Game::Scene::MainScene::UI
