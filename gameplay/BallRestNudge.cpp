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
    const float step = engine().time().fixedDeltaTime;
    m_still += step;
    // The push shows in the ball's speed one step later: given now, the ball rests no
    // longer than m_restSeconds in all.
    if (m_still + step < m_restSeconds) return;
    m_still = 0;
    ++m_nudges;
    // Mostly up, a little to a random side: out of a corner whichever way it faces.
    std::uniform_real_distribution<float> side(-0.5f, 0.5f);
    const platform::Vector2 push{side(engine().random()) * m_impulse, m_impulse};
    body->addForce(push * body->mass(), platform::ForceMode2D::Impulse);
    platform::Log::debug("BallRestNudge - a resting ball nudged");
}

} // namespace Game
