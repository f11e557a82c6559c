/*
 * Subscribes to the game state's win signal at start and answers each win with one burst; without
 * an emitter, Emit does nothing.
 */
#include "gameplay/EmitOnWin.h"

#include "gameplay/GameState.h"
#include "platform/core/Log.h"

namespace Game {

void EmitOnWin::start() {
    if (GameState* state = GameState::of(engine()))
        m_onWin = state->onWin.subscribe([this] { Emit(); });
    else
        platform::Log::warning("EmitOnWin - no game state in the scene; no burst on a win");
}

void EmitOnWin::Emit() {
    if (platform::ParticleEmitter* fx = m_winFX.get()) fx->emit(number);
}

} // namespace Game
