/*
 * Puts out blocks by giving them a SpreadFire and calling Fire, which switches their object off.
 * Damage to this object's own Damageable takes another path: Ignite runs Spread, at once or
 * through spreadLater, and Spread damages the listed neighbours, so a neighbour listening with its
 * own SpreadFire ignites in turn.
 */
#include "gameplay/SpreadFire.h"

#include "gameplay/SetRendererColor.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Game {

void SpreadFire::start() {
    platform::Physics2D* physics = platform::Physics2D::of(engine());
    if (!physics) return;
    // Kept for onCollisionEnter2D: while the mask is still 0, every contact is ignored.
    m_blockMask = physics->getMask({"Block"});
    // The ray starts inside this object's own collider: it must find the block above, not itself.
    const bool startInColliders = physics->queriesStartInColliders();
    physics->setQueriesStartInColliders(false);
    auto hit = physics->raycast(transform().position().xy(), {0, 1});
    // The setting belongs to the physics object, not to this ray, so it is restored before any
    // return.
    physics->setQueriesStartInColliders(startInColliders);
    if (!hit || !hit->collider) return;
    if (auto* fire = hit->collider->sceneObject().getComponent<SpreadFire>()) fire->Fire();
}

void SpreadFire::onEnable() {
    m_damageable = sceneObject().getComponent<Damageable>();
    if (Damageable* damageable = m_damageable.get())
        damageable->onDamageOptimized.add(this, &SpreadFire::Ignite);
}

void SpreadFire::onDisable() {
    if (Damageable* damageable = m_damageable.get())
        damageable->onDamageOptimized.remove(this, &SpreadFire::Ignite);
}

void SpreadFire::Fire() {
    sceneObject().setActive(false);
}

// Its block's first damage lights it; the block's own reaction has run by then (it listens
// first), so the block is breaking and scored before its neighbours catch.
void SpreadFire::Ignite(float) {
    // Ends the chain where two fire blocks list each other: the second damage finds the flag set.
    // It must be set before Spread, which with no delay comes back here within the same call.
    if (m_burning) return;
    m_burning = true;
    if (spreadDelay <= 0)
        Spread();
    else
        startRoutine(spreadLater());
}

platform::Routine SpreadFire::spreadLater() {
    co_await platform::waitSeconds(spreadDelay);
    Spread();
}

void SpreadFire::Spread() {
    for (const auto& ref : neighbours) {
        platform::SceneObject* neighbour = ref.get();
        if (!neighbour || !neighbour->activeSelf()) continue;
        if (auto* damageable = neighbour->getComponent<Damageable>()) {
            auto* paint = neighbour->getComponentInChildren<SetRendererColor>();
            // Painted before the damage, so that whatever reacts to the damage already finds
            // burnColor.
            if (paint && paint->propertyBlock()) {
                paint->color = burnColor;
                paint->SetPropertyBlockColor(*paint->propertyBlock(), burnColor);
            }
            damageable->Damage(damage);
        } else
            neighbour->addComponent<SpreadFire>().Fire();
    }
}

void SpreadFire::onCollisionEnter2D(const platform::Collision2D& collision) {
    platform::SceneObject& other = collision.collider->sceneObject();
    // Layer 8, for example, tests bit 256; the & 31 keeps the shift within 0 to 31.
    if (!(m_blockMask & (platform::LayerMask(1) << (other.layer() & 31)))) return;
    other.addComponent<SpreadFire>().Fire();
}

} // namespace Game
