/*
 * Leads from a finished level back into play, by button or back key: the popup closes, then
 * MoveOn, supplied by the derived popup, picks a Level method and hands it to MoveLevel. That runs
 * it on the scene's level and restarts the game state.
 */
#include "ui/mainscene/LevelEndPopup.h"

#include "gameplay/GameState.h"
#include "gameplay/Level.h"
#include "platform/core/Log.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/SceneSearch.h"
#include "ui/mainscene/MainSceneUIManager.h"

#include <string>

namespace Game::Scene::MainScene::UI {

MainSceneUIManager* LevelEndPopup::UIManager() const {
    return dynamic_cast<MainSceneUIManager*>(AUIPopup::UIManager.get());
}

void LevelEndPopup::start() {
    // After the close subscription made at creation: a click closes first, then moves on.
    if (Game::UI::PushButton* button = m_closeButton.get())
        m_buttonSubscription = button->onClick.subscribe([this] { MoveOn(); });
}

bool LevelEndPopup::OnBackKey() {
    // In the button's order: closed first, then on.
    Close();
    MoveOn();
    return true;
}

void LevelEndPopup::onDestroy() {
    m_buttonSubscription.reset();
    AClosablePopup::onDestroy();
}

// The step is a member pointer, so derived popups share the lookup and the order; who only labels
// the log lines.
void LevelEndPopup::MoveLevel(void (Level::*step)(), const char* who) {
    platform::Log::info(std::string(who) + " - back to play");
    if (Level* level = Game::UI::FindInActiveScene<Level>(engine()))
        (level->*step)();
    else
        platform::Log::error(std::string(who) + " - no level in the scene");
    // Play comes after the step, so the level has already moved on when play resumes, and it runs
    // even when no level was found.
    if (GameState* state = GameState::of(engine())) state->Play();
}

} // namespace Game::Scene::MainScene::UI
