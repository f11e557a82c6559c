// Deals a fixed damage to whatever Damageable it touches on the damaged layers, on every
// contact that begins, solid or trigger.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Physics2D.h"

namespace Game {

class Damager : public platform::Component {
public:
    platform::LayerMask m_damagedLayer = 0;
    float m_damage = 1;

    void Damage(platform::Collider2D& collider);

    void onCollisionEnter2D(const platform::Collision2D& collision) override;
    void onTriggerEnter2D(platform::Collider2D& other) override;

private:
    void touched(platform::Collider2D& other);
};

} // namespace Game
