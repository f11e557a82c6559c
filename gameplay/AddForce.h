// A random push: before its first frame, and on Randomize(), a force drawn inside a box of
// directions, scaled and applied to a body.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody2D.h"

namespace Game {

class AddForce : public platform::Component {
public:
    platform::Ref<platform::Rigidbody2D> m_body;
    platform::Vector2 m_min;
    platform::Vector2 m_max;
    float m_force = 1;
    platform::ForceMode2D m_forceMode = platform::ForceMode2D::Impulse;

    void Randomize();

protected:
    void start() override { Randomize(); }
};

} // namespace Game
