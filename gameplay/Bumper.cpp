#include "gameplay/Bumper.h"

#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Game {

void Bumper::onCollisionEnter2D(const platform::Collision2D& collision) {
    AddForce* kick = m_kick.get();
    platform::Rigidbody2D* ball = collision.rigidbody;
    if (!kick || !ball || ball->bodyType() != platform::RigidbodyType2D::Dynamic) return;
    // The record's normal points from the ball towards the bumper: the kick goes the other way.
    const platform::Vector2 away = collision.normal * -1.0f;
    if (away.sqrMagnitude() == 0) return;
    kick->m_body = ball;
    kick->m_min = kick->m_max = away.normalized();
    kick->Randomize();
    kick->m_body = nullptr;
    ++m_kicks;
}

} // namespace Game
