#include "gameplay/GravityWell.h"

#include "gameplay/Damager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

namespace Game {

GravityWell::Held& GravityWell::take(platform::SceneObject& ball, platform::Rigidbody2D& body) {
    auto& gravity = ball.addComponent<SetGravity2DPosition>();
    gravity.m_body = &body;
    // The curve reads the ball's world height as is; it takes `lift` of the ball's own gravity
    // away at the well's height, none at the rim.
    const float y = transform().position().y, own = body.gravityScale();
    gravity.positionMultiplier = 1;
    gravity.m_curveOffset = own;
    gravity.m_gravityScaleCurve = platform::Curve({{y - radius, 0}, {y, -lift * own}, {y + radius, 0}});
    return m_inside.emplace_back(Held{&ball, &gravity, own});
}

void GravityWell::release(Held& held) {
    SetGravity2DPosition* gravity = held.gravity.get();
    if (!gravity) return;
    if (platform::Rigidbody2D* body = gravity->m_body.get()) body->setGravityScale(held.ownGravity);
    gravity->engine().destroy(*gravity);
}

void GravityWell::fixedUpdate() {
    const platform::Vector2 centre = transform().position().xy();
    // Balls that left the well, or play, since the last step.
    std::erase_if(m_inside, [&](Held& held) {
        platform::SceneObject* ball = held.ball.get();
        const bool gone = !ball || !ball->activeInHierarchy() || !held.gravity ||
                          (ball->transform().position().xy() - centre).magnitude() > radius;
        if (gone) release(held);
        return gone;
    });
    if (!m_balls) return;
    // A pull stronger than the ball's lightest fall could hold it still below the centre for
    // ever: it stays a little under that, so every ball falls out in the end.
    const platform::Physics2D* physics = platform::Physics2D::of(engine());
    const float fall = physics ? physics->gravity().magnitude() * (1 - lift) : 0; // at scale 1
    for (int32_t i = 0; i < m_balls->count(); ++i) {
        Damager* damager = m_balls->Item(i);
        if (!damager) continue;
        platform::SceneObject& ball = damager->sceneObject();
        auto* body = ball.getComponent<platform::Rigidbody2D>();
        if (!body || body->bodyType() != platform::RigidbodyType2D::Dynamic) continue;
        const platform::Vector2 towards = centre - ball.transform().position().xy();
        const float distance = towards.magnitude();
        if (distance > radius) continue;
        auto held = std::find_if(m_inside.begin(), m_inside.end(),
                                 [&](const Held& h) { return h.ball.get() == &ball; });
        const float own = held == m_inside.end() ? take(ball, *body).ownGravity : held->ownGravity;
        const float strength = fall > 0 ? std::min(pull, 0.9f * fall * std::abs(own)) : pull;
        // At the very centre there is no way to pull.
        if (distance > 1e-4f) body->addForce(towards * (strength * body->mass() / distance));
    }
}

void GravityWell::onDisable() {
    for (Held& held : m_inside)
        release(held);
    m_inside.clear();
}

} // namespace Game
