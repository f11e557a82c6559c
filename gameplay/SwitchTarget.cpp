/*
 * Turns a contact into damage on the referenced Damageable, unless this object is switched off.
 */
#include "gameplay/SwitchTarget.h"

#include "platform/core/SceneObject.h"

namespace Game {

void SwitchTarget::onCollisionEnter2D(const platform::Collision2D&) {
    if (!sceneObject().activeSelf()) return;
    if (Damageable* damageable = m_damageable.get()) damageable->Damage(damage);
}

} // namespace Game
