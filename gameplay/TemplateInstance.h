// One entry of a chance-based spawner's lists: what to spawn or release, where, and how likely.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "shared/IntVariable.h"

#include <memory>

namespace Game {

struct TemplateInstance {
    // The object acted on: for a list of templates the template to spawn (sceneTemplate),
    // for a list of cached objects the existing scene object to release (sceneObject).
    // An entry without the one its list needs is empty. A cached entry may name the
    // template its object is made from, by an owner that makes it only when it is needed.
    platform::Ref<platform::SceneObject> sceneObject;
    const platform::Template* sceneTemplate = nullptr;
    platform::Vector3 offset{};
    float random = 0;
    // When set, its live value is the chance in percent instead of `random`.
    std::shared_ptr<IntVariable> randomReference;

    float chance() const {
        return randomReference ? static_cast<float>(randomReference->runtimeValue) : random;
    }
};

} // namespace Game
