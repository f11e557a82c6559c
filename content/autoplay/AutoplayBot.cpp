#include "content/autoplay/AutoplayBot.h"

#include "content/autoplay/FlipperTouch.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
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

void AutoplayBot::onDisable() {
    for (bool left : {true, false}) {
        Thumb& thumb = left ? m_left : m_right;
        if (thumb.holding) touchFlipperHalf(engine(), left, false);
        thumb = {};
    }
    m_seen.clear();
}

void AutoplayBot::play(Thumb& thumb, bool left, const std::vector<Seen>& seen, float dt, float lookAhead) {
    if (thumb.holding) {
        thumb.held += dt;
        if (thumb.held < m_holdSeconds) return;
        touchFlipperHalf(engine(), left, false);
        thumb.holding = false;
        thumb.cooldown = m_cooldownSeconds;
        return;
    }
    if (thumb.cooldown > 0) {
        thumb.cooldown -= dt;
        return;
    }
    // For looking ahead: the gravity the balls fall with now, as a player feels it.
    const platform::Physics2D* physics = platform::Physics2D::of(engine());
    const float gravity = physics ? physics->gravity().y : 0;
    for (const Seen& ball : seen) {
        // Where the ball is by now, as far as a player can tell from what they saw.
        const Vector2 now =
            ball.position + ball.velocity * lookAhead + Vector2{0, 0.5f * gravity * lookAhead * lookAhead};
        const Vector2 moving = ball.velocity + Vector2{0, gravity * lookAhead};
        if (urgency(now, moving, left) < 0) continue;
        touchFlipperHalf(engine(), left, true);
        thumb.holding = true;
        thumb.held = 0;
        ++m_presses;
        return;
    }
}

void AutoplayBot::update() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0) return; // the game stands still: so does the player's view of it
    std::vector<Seen> now;
    if (m_balls)
        for (int i = 0; i < m_balls->count(); ++i) {
            Game::Damager* ball = m_balls->Item(i);
            auto* body = ball ? ball->sceneObject().getComponent<platform::Rigidbody2D>() : nullptr;
            if (body) now.push_back({body->position(), body->linearVelocity()});
        }
    m_seen.push_back(std::move(now));
    if (m_seen.size() <= static_cast<size_t>(ReactionFrames)) return;
    m_seen.pop_front();
    // The oldest view is ReactionFrames frames old: the bot acts on it only now.
    const float lookAhead = static_cast<float>(ReactionFrames) * dt;
    play(m_left, true, m_seen.front(), dt, lookAhead);
    play(m_right, false, m_seen.front(), dt, lookAhead);
}

} // namespace content
