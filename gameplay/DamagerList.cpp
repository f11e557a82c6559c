/*
 * Destruction waits for the frame's end, so the list holds still during the reverse walk.
 */
#include "gameplay/DamagerList.h"

#include "platform/core/Engine.h"

namespace Game {

void DamagerList::DestroyAll() {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (Damager* damager = it->get()) damager->engine().destroy(damager->sceneObject());
    Clear();
}

} // namespace Game
