/*
 * Both contact hooks pass the other collider to touched, which tests its layer before calling
 * Damage. Damage itself tests no layer, so a direct call reaches a Damageable on any layer.
 */
#include "gameplay/Damager.h"

#include "gameplay/Damageable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Game {

void Damager::Damage(platform::Collider2D& collider) {
    if (auto* damageable = collider.sceneObject().getComponent<Damageable>()) damageable->Damage(m_damage);
}

void Damager::touched(platform::Collider2D& other) {
    const int layer = other.sceneObject().layer();
    if (layer < 0 || layer > 31) return;
    // Layer 3 is tested against the bit worth 8; a mask of 0 lets nothing through.
    if (m_damagedLayer & (platform::LayerMask(1) << layer)) Damage(other);
}

void Damager::onCollisionEnter2D(const platform::Collision2D& collision) {
    if (collision.collider) touched(*collision.collider);
}

void Damager::onTriggerEnter2D(platform::Collider2D& other) {
    touched(other);
}

} // namespace Game
