#include "gameplay/ServeGraceGlow.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace Game {

void ServeGraceGlow::update() {
    platform::SpriteRenderer* renderer = m_renderer.get();
    const Level* level = m_level.get();
    if (!renderer) return;
    const float left = level ? level->ServeGraceLeft() : 0.0f;
    platform::Color c = m_color;
    if (left <= 0) {
        c.a = 0;
    } else {
        // On game time, so the glow stands still with the pause like the grace itself.
        const float speed = left < 2 ? 14.0f : 5.0f;
        c.a = 0.45f + 0.3f * std::sin(static_cast<float>(engine().time().time) * speed);
    }
    renderer->setColor(c);
}

} // namespace Game
