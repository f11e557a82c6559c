/*
 * Puts blocks out by switching their objects off, along two paths. At its start the component
 * casts one ray upwards and fires a SpreadFire already present on what it hits; on a collision it
 * adds a new one to the block touched and fires it at once.
 */
#include "gameplay/SpreadFire.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Game {

void SpreadFire::start() {
    platform::Physics2D* physics = platform::Physics2D::of(engine());
    if (!physics) return;
    m_blockMask = physics->getMask({"Block"});
    // The ray starts inside this object's own collider: it must find the block above, not itself.
    const bool startInColliders = physics->queriesStartInColliders();
    // The setting belongs to the whole physics world, hence the restore right after the ray.
    physics->setQueriesStartInColliders(false);
    auto hit = physics->raycast(transform().position().xy(), {0, 1});
    physics->setQueriesStartInColliders(startInColliders);
    if (!hit || !hit->collider) return;
    if (auto* fire = hit->collider->sceneObject().getComponent<SpreadFire>()) fire->Fire();
}

void SpreadFire::Fire() {
    sceneObject().setActive(false);
}

void SpreadFire::onCollisionEnter2D(const platform::Collision2D& collision) {
    platform::SceneObject& other = collision.collider->sceneObject();
    // The mask is 0 until start has run, so earlier contacts are ignored.
    if (!(m_blockMask & (platform::LayerMask(1) << (other.layer() & 31)))) return;
    other.addComponent<SpreadFire>().Fire();
}

} // namespace Game
