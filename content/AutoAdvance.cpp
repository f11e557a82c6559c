/*
 * Subscribes to the game state's win and loss events and turns the first outcome into one delayed
 * routine, which checks the state again after the wait before it changes the level and resumes
 * play.
 */
#include "content/AutoAdvance.h"

#include "gameplay/GameState.h"

namespace content {

using Game::GameState;

void AutoAdvance::start() {
    GameState* state = GameState::instance.get();
    if (!state) return;
    m_winSubscription = state->onWin.subscribe([this] { outcome(true); });
    m_looseSubscription = state->onLoose.subscribe([this] { outcome(false); });
}

void AutoAdvance::outcome(bool won) {
    // Two wins in one score change, or a loss after a win, still move on once.
    if (!isActiveAndEnabled() || m_pending) return;
    m_pending = true;
    startRoutine(moveOn(won));
}

platform::Routine AutoAdvance::moveOn(bool won) {
    co_await platform::waitSeconds(m_delay);
    // Cleared before the checks below, so a routine that returns early still leaves the next
    // outcome free to start another.
    m_pending = false;
    GameState* state = GameState::instance.get();
    Game::Level* level = m_level.get();
    if (!state || !level) co_return;
    if (won && state->state == GameState::State::Win)
        level->NextLevel();
    else if (!won && state->state == GameState::State::Loose)
        level->RestartLevel();
    else
        co_return;
    state->Play();
}

} // namespace content
