#include "gameplay/BallRestNudge.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <random>

namespace Game {

void BallRestNudge::fixedUpdate() {
    platform::Rigidbody2D* body = m_body.get();
    if (!body) return;
    if (body->linearVelocity().magnitude() >= m_stillSpeed) {
        m_still = 0;
        return;
    }
    m_still += engine().time().fixedDeltaTime;
    if (m_still < m_restSeconds) return;
    m_still = 0;
    ++m_nudges;
    // Mostly up, a little to a random side: out of a corner whichever way it faces.
    std::uniform_real_distribution<float> side(-0.5f, 0.5f);
    const platform::Vector2 push{side(engine().random()) * m_impulse, m_impulse};
    body->addForce(push * body->mass(), platform::ForceMode2D::Impulse);
    platform::Log::debug("BallRestNudge - a resting ball nudged");
}

} // namespace Game
