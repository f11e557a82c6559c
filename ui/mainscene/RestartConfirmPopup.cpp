/*
 * Asks before a restart: a yes restarts the level, any other close returns to the popup in
 * returnTo.
 */
#include "ui/mainscene/RestartConfirmPopup.h"

#include "gameplay/GameState.h"
#include "gameplay/Level.h"
#include "platform/core/Log.h"
#include "ui/framework/SceneSearch.h"

namespace Game::Scene::MainScene::UI {

void RestartConfirmPopup::OnAcceptButtonPressed() {
    platform::Log::info("RestartConfirmPopup - restarting the level");
    // Must come before Close, because OnClose reads returnTo to decide where to go.
    returnTo = nullptr; // a yes goes to the field, not back to the pause
    Close();
    if (Level* level = Game::UI::FindInActiveScene<Level>(engine())) level->RestartLevel();
    if (GameState* state = GameState::of(engine())) state->Play();
}

void RestartConfirmPopup::OnClose() {
    AConfirmPopup::OnClose();
    GoBackTo(returnTo);
}

bool RestartConfirmPopup::OnBackKey() {
    Close();
    return true;
}

} // namespace Game::Scene::MainScene::UI
