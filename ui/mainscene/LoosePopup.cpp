#include "ui/mainscene/LoosePopup.h"

#include "gameplay/Level.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/SceneSearch.h"

namespace Game::Scene::MainScene::UI {

void LoosePopup::ResetLevel() {
    MoveLevel(&Level::RestartLevel, "LoosePopup");
}

void LoosePopup::ContinueLevel() {
    MoveLevel(&Level::ContinueLevel, "LoosePopup");
}

void LoosePopup::start() {
    LevelEndPopup::start();
    if (Game::UI::PushButton* button = m_continueButton.get())
        m_continueSubscription = button->onClick.subscribe([this] {
            Close();
            ContinueLevel();
        });
}

void LoosePopup::onEnable() {
    // Continue is offered while the level has not used it.
    if (Game::UI::PushButton* button = m_continueButton.get()) {
        const Level* level = Game::UI::FindInActiveScene<Level>(engine());
        button->sceneObject().setActive(level && level->CanContinue());
    }
    LevelEndPopup::onEnable();
}

void LoosePopup::onDestroy() {
    m_continueSubscription.reset();
    LevelEndPopup::onDestroy();
}

} // namespace Game::Scene::MainScene::UI
