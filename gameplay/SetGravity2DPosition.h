// Height-dependent gravity: each frame the body's gravity scale follows a curve of the
// object's height.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Curve.h"

namespace Game {

class SetGravity2DPosition : public platform::Component {
public:
    SetGravity2DPosition() : Component(platform::TickUpdate) {}

    platform::Ref<platform::Rigidbody2D> m_body;
    platform::Curve m_gravityScaleCurve;
    float m_curveOffset = 1;
    float positionMultiplier = 0.1f;
    float newGravityScale = 1;

protected:
    void update() override;
};

} // namespace Game
