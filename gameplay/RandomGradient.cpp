/*
 * Subscribes to the game state's start of play and, at each one, hands a randomly picked gradient
 * to the texture.
 */
#include "gameplay/RandomGradient.h"

#include "gameplay/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <random>

namespace Game {

void RandomGradient::start() {
    // The callback holds this, so onDestroy drops the subscription.
    if (GameState* state = GameState::of(engine()))
        m_onPlay = state->onPlay.subscribe([this] { SetRandomColor(); });
    else
        platform::Log::warning("RandomGradient - no game state in the scene; the background stays as it is");
}

void RandomGradient::SetRandomColor() {
    if (!m_gameConfig || m_gameConfig->game.gradients.empty()) return;
    const std::vector<platform::Gradient>& gradients = m_gameConfig->game.gradients;
    // Both bounds are included, hence size - 1; the empty list, which would wrap it round, has
    // already returned.
    std::uniform_int_distribution<size_t> pick(0, gradients.size() - 1);
    const platform::Gradient& gradient = gradients[pick(engine().cosmeticRandom())];
    if (GradientTexture* target = m_gradientTexture.get()) target->ApplyGradient(gradient);
}

} // namespace Game
