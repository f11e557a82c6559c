// A "fire" that switches blocks off: it spreads to the block above it at its first frame and
// to every block on the "Block" layer that touches it.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Physics2D.h"

namespace Game {

class SpreadFire : public platform::Component {
public:
    platform::LayerMask m_blockMask = 0;

    // Switches the component's own object off.
    void Fire();

    void onCollisionEnter2D(const platform::Collision2D& collision) override;

protected:
    void start() override;
};

} // namespace Game
