/*
 * Applies a random push to a body: each axis is drawn on its own between its two bounds, which may
 * come in either order.
 */
#include "gameplay/AddForce.h"

#include "platform/core/Engine.h"

#include <cmath>
#include <random>

namespace Game {

namespace {
float drawBetween(std::mt19937& random, float a, float b) {
    if (a == b) return a;
    const float lo = std::min(a, b), hi = std::max(a, b);
    // The distribution leaves out its upper end, so that end moves one float up to let hi be
    // drawn.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(random);
}
} // namespace

void AddForce::Randomize() {
    const float x = drawBetween(engine().random(), m_min.x, m_max.x);
    const float y = drawBetween(engine().random(), m_min.y, m_max.y);
    if (platform::Rigidbody2D* body = m_body.get())
        body->addForce(platform::Vector2{x, y} * m_force, m_forceMode);
}

} // namespace Game
