// A list of damageables, with damage dealt to the first one listed on a given object.
#pragma once

#include "gameplay/Damageable.h"
#include "platform/core/SceneObject.h"
#include "shared/ListAsset.h"

#include <cstdint>

namespace Game {

class DamageableList : public ListAsset<Damageable> {
public:
    void Raise(platform::SceneObject& sceneObject, std::int32_t damage);
};

} // namespace Game
