// A "fire" that switches blocks off: it spreads to the block above it at its first frame and
// to every block on the "Block" layer that touches it. On a fire block it also burns the
// blocks listed as its neighbours when the block breaks: each takes the fire's damage, so it
// breaks and scores as if a ball had hit it, and a burning fire block burns its own
// neighbours in turn, a link of the chain every `spreadDelay` seconds.
#pragma once

#include "gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2D.h"

#include <vector>

namespace Game {

class SpreadFire : public platform::Component {
public:
    platform::LayerMask m_blockMask = 0;
    std::vector<platform::Ref<platform::SceneObject>> neighbours;
    float damage = 1;
    // What a burnt block turns to as it breaks, its embers too.
    platform::Color burnColor{1.0f, 0.48f, 0.12f, 1};
    // Under the block's break punch: the block switches off when the punch ends, and with it
    // the wait.
    float spreadDelay = 0.12f;

    // Switches the component's own object off.
    void Fire();
    // Burns every neighbour that is still there.
    void Spread();
    bool burning() const { return m_burning; }

    void onCollisionEnter2D(const platform::Collision2D& collision) override;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Ignite(float damage);
    platform::Routine spreadLater();

    platform::Ref<Damageable> m_damageable;
    bool m_burning = false;
};

} // namespace Game
