/*
 * Listens to the level variable and passes that level's settings on: chance curve and ball cap to
 * the DifficultyCurve, gravity to the physics world. Destruction undoes the subscription only if
 * start made it.
 */
#include "gameplay/DifficultyByLevel.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"

namespace Game {

void DifficultyByLevel::start() {
    if (!m_level) return;
    m_level->onValueChanged.add(this, &DifficultyByLevel::Apply);
    m_subscribed = true;
    Apply(m_level->runtimeValue);
}

void DifficultyByLevel::onDestroy() {
    if (m_subscribed) m_level->onValueChanged.remove(this, &DifficultyByLevel::Apply);
    m_subscribed = false;
}

void DifficultyByLevel::Apply(std::int32_t level) {
    // Without a config, the difficulty is built from the level number alone.
    const LevelDifficulty d = m_gameConfig ? m_gameConfig->game.difficultyAt(level) : LevelDifficulty{level};
    if (DifficultyCurve* curve = m_difficultyCurve.get()) {
        curve->m_curve = platform::Curve::easeInOut(0, d.extraBallChanceStart, 1, d.extraBallChanceEnd);
        curve->m_curveMultiplier = 1; // the curve is in percent already
        // A new cap counts from the curve's next recalculation or joining ball.
        curve->m_maxBalls = d.maxBalls;
    }
    if (platform::Physics2D* physics = platform::Physics2D::of(engine())) physics->setGravity({0, d.gravity});
}

} // namespace Game
