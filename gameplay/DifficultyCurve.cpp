/*
 * Turns level progress into the spawn chance that other code reads from m_spawnRandom. A change of
 * the ratio's dividend recalculates it, while a joining ball at the cap or a loss only forces it
 * to 0. That 0 lasts until the next dividend change recalculates the chance.
 */
#include "gameplay/DifficultyCurve.h"

#include "gameplay/GameState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

void DifficultyCurve::start() {
    if (m_spawnRatio && m_spawnRatio->dividend) {
        // Keeps the very variable subscribed to, so that onDestroy unsubscribes from it even if
        // the ratio's dividend has been replaced since.
        m_subscribedTo = m_spawnRatio->dividend;
        m_subscribedTo->onValueChanged.add(this, &DifficultyCurve::ChangeSpawnRandom);
    }
    if (m_damagerList)
        m_ballJoined = m_damagerList->onAdded.subscribe([this] {
            if (m_damagerList->count() >= m_maxBalls) stopSpawning();
        });
    if (GameState* state = GameState::of(engine()))
        m_lost = state->onLoose.subscribe([this] { stopSpawning(); });
}

void DifficultyCurve::onDestroy() {
    if (m_subscribedTo) m_subscribedTo->onValueChanged.remove(this, &DifficultyCurve::ChangeSpawnRandom);
    m_subscribedTo.reset();
    m_ballJoined.reset();
    m_lost.reset();
}

void DifficultyCurve::stopSpawning() {
    if (m_spawnRandom && m_spawnRandom->runtimeValue != 0) m_spawnRandom->Set(0);
}

void DifficultyCurve::ChangeSpawnRandom(std::int32_t) {
    std::int32_t chance = 0;
    const std::int32_t balls = m_damagerList ? m_damagerList->count() : 0;
    // A progress over a threshold of 0 (0 / 0, x / 0) is no point on the curve: no extra balls.
    const float ratio = m_spawnRatio ? m_spawnRatio->GetRatio() : 0.0f;
    if (balls < m_maxBalls && m_spawnRatio && std::isfinite(ratio)) {
        // Truncates towards zero: a curve value of 12.7 with multiplier 1 gives a chance of 12.
        const float value = std::trunc(m_curve.evaluate(ratio) * m_curveMultiplier);
        // An authored multiplier can still overflow the float: no undefined cast.
        if (std::isfinite(value))
            chance = static_cast<std::int32_t>(std::clamp(value, -2147483520.0f, 2147483520.0f));
    }
    if (m_spawnRandom) m_spawnRandom->Set(chance);
}

} // namespace Game
