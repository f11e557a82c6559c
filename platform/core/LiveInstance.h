// The one live component of a kind in an engine (a scene's game state, its input manager),
// kept as a service of that engine: every engine, so every test, has its own, and one
// that has been destroyed reads as none.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace platform {

template <class T> class LiveInstance {
public:
    // The engine's live T, or null.
    static T* in(const Engine& engine) {
        const LiveInstance* slot = engine.service<LiveInstance>();
        return slot ? slot->m_instance.get() : nullptr;
    }
    // The current engine's live T, or null (also when no engine runs): for class-wide accessors.
    static T* current() { return Engine::hasCurrent() ? in(Engine::current()) : nullptr; }
    static void set(Engine& engine, T* instance) {
        LiveInstance* slot = engine.service<LiveInstance>();
        if (!slot) slot = &engine.addService<LiveInstance>();
        slot->m_instance = instance;
    }
    // Forgets `instance` if it is the live one (another may have taken its place).
    static void clear(Engine& engine, const T* instance) {
        if (in(engine) == instance) set(engine, nullptr);
    }

private:
    Ref<T> m_instance;
};

} // namespace platform
