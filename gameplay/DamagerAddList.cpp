#include "gameplay/DamagerAddList.h"

#include "gameplay/GameState.h"

namespace Game {

void DamagerAddList::onEnable() {
    if (m_damagerList && m_damager) m_damagerList->Add(m_damager.get());
}

void DamagerAddList::onDisable() {
    if (!m_damagerList) return;
    m_damagerList->Remove(m_damager.get());
    if (m_damagerList->count() > 0) return;
    // The scene tearing down (quit, or the game state already gone) is not a lost level.
    GameState* state = GameState::of(engine());
    if (state && state->isActiveAndEnabled() && !state->quitting()) state->LastBallLeft();
}

} // namespace Game
