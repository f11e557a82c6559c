/*
 * Reads the curve at the height times positionMultiplier and adds the offset, so with the default
 * multiplier a height of 20 samples the curve at 2.
 */
#include "gameplay/SetGravity2DPosition.h"

#include "platform/core/Transform.h"

namespace Game {

void SetGravity2DPosition::update() {
    newGravityScale =
        m_curveOffset + m_gravityScaleCurve.evaluate(transform().position().y * positionMultiplier);
    platform::Rigidbody2D* body = m_body.get();
    if (body && body->gravityScale() != newGravityScale) body->setGravityScale(newGravityScale);
}

} // namespace Game
