#include "content/autoplay/AutoplayBot.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace content {

using platform::Vector2;

float AutoplayBot::urgency(Vector2 p, Vector2 v, bool left) const {
    const Vector2 pivot = left ? m_leftPivot : m_rightPivot;
    // Distance along the arm from the pivot, and height above the resting arm's surface.
    const float along = left ? p.x - pivot.x : pivot.x - p.x;
    if (along < -0.5f || along > m_length + 0.6f) return -1;
    const float surface = pivot.y + std::tan(m_restAngle * platform::math::Deg2Rad) * along;
    const float height = p.y - surface;
    const float falling = std::max(0.0f, -v.y);
    if (height < -1.5f || height > 2.4f + falling * 0.06f) return -1;
    return 10 - height + along * 0.1f;
}

Vector2 AutoplayBot::pressPoint(bool left) const {
    const auto& o = engine().options();
    return {static_cast<float>(o.screenWidth) * (left ? 0.25f : 0.75f),
            static_cast<float>(o.screenHeight) * 0.3f};
}

void AutoplayBot::send(bool down, bool left) {
    platform::PointerEvent e;
    e.pointerId = 0;
    e.phase = down ? platform::PointerPhase::Down : platform::PointerPhase::Up;
    e.position = pressPoint(left);
    engine().queuePointer(e);
}

void AutoplayBot::onDisable() {
    if (m_holding) send(false, m_holdingLeft);
    m_holding = false;
}

void AutoplayBot::update() {
    const float dt = engine().time().deltaTime;
    if (m_holding) {
        m_held += dt;
        if (m_held < m_holdSeconds) return;
        send(false, m_holdingLeft);
        m_holding = false;
        m_cooldown = m_cooldownSeconds;
        return;
    }
    if (m_cooldown > 0) {
        m_cooldown -= dt;
        return;
    }
    if (!m_balls) return;
    float best = -1;
    bool bestLeft = true;
    for (int i = 0; i < m_balls->count(); ++i) {
        Game::Damager* ball = m_balls->Item(i);
        if (!ball) continue;
        auto* body = ball->sceneObject().getComponent<platform::Rigidbody2D>();
        if (!body) continue;
        const Vector2 p = body->position(), v = body->linearVelocity();
        for (bool left : {true, false})
            if (float u = urgency(p, v, left); u > best) {
                best = u;
                bestLeft = left;
            }
    }
    if (best < 0) return;
    send(true, bestLeft);
    m_holding = true;
    m_holdingLeft = bestLeft;
    m_held = 0;
    ++m_presses;
}

} // namespace content
