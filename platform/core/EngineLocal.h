// State that belongs to one engine and to no object in it (an event that every scene's
// manager raises, the place of a live instance): the engine's service of that type, made on
// first use, so every engine, and every test's, has its own.
#pragma once

#include "platform/core/Engine.h"

namespace platform {

template <class T> T& engineLocal(Engine& engine) {
    if (T* local = engine.service<T>()) return *local;
    return engine.addService<T>();
}

} // namespace platform
