/*
 * Raises just one of the two events per hit; listeners on the other hear nothing.
 */
#include "gameplay/Damageable.h"

namespace Game {

void Damageable::Damage(float value) {
    if (useAction) {
        if (onDamageOptimized.hasListeners()) onDamageOptimized.raise(value);
    } else {
        onDamage.raise(value);
    }
}

} // namespace Game
