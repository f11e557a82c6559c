#include "gameplay/GravityWell.h"

#include "gameplay/Damager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

namespace Game {

void GravityWell::take(platform::SceneObject& ball, platform::Rigidbody2D& body) {
    auto& gravity = ball.addComponent<SetGravity2DPosition>();
    gravity.m_body = &body;
    // The curve reads the ball's world height as is; it dips by `lift` at the well's height.
    const float y = transform().position().y;
    gravity.positionMultiplier = 1;
    gravity.m_curveOffset = 1;
    gravity.m_gravityScaleCurve = platform::Curve({{y - radius, 0}, {y, -lift}, {y + radius, 0}});
    m_inside.push_back({&ball, &gravity});
}

void GravityWell::release(Held& held) {
    SetGravity2DPosition* gravity = held.gravity.get();
    if (!gravity) return;
    if (platform::Rigidbody2D* body = gravity->m_body.get()) body->setGravityScale(1);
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
    for (int32_t i = 0; i < m_balls->count(); ++i) {
        Damager* damager = m_balls->Item(i);
        if (!damager) continue;
        platform::SceneObject& ball = damager->sceneObject();
        auto* body = ball.getComponent<platform::Rigidbody2D>();
        if (!body || body->bodyType() != platform::RigidbodyType2D::Dynamic) continue;
        const platform::Vector2 towards = centre - ball.transform().position().xy();
        const float distance = towards.magnitude();
        if (distance > radius) continue;
        const bool held = std::any_of(m_inside.begin(), m_inside.end(),
                                      [&](const Held& h) { return h.ball.get() == &ball; });
        if (!held) take(ball, *body);
        // At the very centre there is no way to pull.
        if (distance > 1e-4f) body->addForce(towards * (pull * body->mass() / distance));
    }
}

void GravityWell::onDisable() {
    for (Held& held : m_inside)
        release(held);
    m_inside.clear();
}

} // namespace Game
