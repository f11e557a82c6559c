// Finds a component anywhere in the active scene, as the screens find the scene's single
// level or game state; null when the scene has none.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace Game::UI {

template <class T> T* FindInActiveScene(platform::Engine& engine) {
    for (const auto& object : engine.activeScene().objects())
        if (object && !object->isDestroying())
            if (T* found = object->getComponent<T>()) return found;
    return nullptr;
}

} // namespace Game::UI
