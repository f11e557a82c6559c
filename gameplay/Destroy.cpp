/*
 * Each action hands one object to the engine: its own, the one a collision reports, or the one
 * carrying a collider.
 */
#include "gameplay/Destroy.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Game {

void Destroy::DestroySceneObject() {
    engine().destroy(sceneObject());
}

void Destroy::DestroyOther2D(const platform::Collision2D& collision) {
    engine().destroy(collision.sceneObject());
}

void Destroy::DestroyOther2D(platform::Collider2D& collider) {
    engine().destroy(collider.sceneObject());
}

} // namespace Game
