/*
 * Passes a component's requests on to its owner object and that object's engine; only the enabled
 * state can be set and read before there is an owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

std::uint16_t detail::newComponentType() {
    static std::uint16_t last = 0;
    return ++last;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return m_owner->transform();
}
Engine& Component::engine() const {
    return m_owner->engine();
}
const std::string& Component::name() const {
    return m_owner->name();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_owner && m_owner->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Outside the world or on an inactive object only the flag changes; enterWorld reads it later.
    if (!m_owner || !m_owner->m_inWorld || !m_owner->activeInHierarchy()) return;
    Engine& e = engine();
    if (enabled) {
        if (!m_awoken) {
            // Set before the hook, so enterWorld at the end of a build does not run awake() again.
            m_awoken = true;
            awake();
        }
        e.enableComponent(*this);
    } else {
        e.disableComponent(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().startRoutine(std::move(routine), this);
}
void Component::stopRoutine(const RoutineHandle& handle) {
    // stop() is not const, so it runs on a copy, which shares the routine's state.
    RoutineHandle(handle).stop();
}
void Component::stopAllRoutines() {
    engine().stopRoutines(*this);
}

} // namespace platform
