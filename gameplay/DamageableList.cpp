/*
 * Compares objects by address, skips empty references, and does nothing when no entry is on the
 * given object.
 */
#include "gameplay/DamageableList.h"

namespace Game {

void DamageableList::Raise(platform::SceneObject& sceneObject, std::int32_t damage) {
    for (const auto& ref : objects) {
        Damageable* d = ref.get();
        if (d && &d->sceneObject() == &sceneObject) {
            d->Damage(static_cast<float>(damage));
            return;
        }
    }
}

} // namespace Game
