// A block of a switch's group. The switch's CollisionEventDispatch forwards the ball's
// contact to it: the block breaks through its own damage, scored like a hit.
#pragma once

#include "gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Game {

class SwitchTarget : public platform::Component {
public:
    platform::Ref<Damageable> m_damageable;
    float damage = 1;

    void onCollisionEnter2D(const platform::Collision2D& collision) override;
};

} // namespace Game
