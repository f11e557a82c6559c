// The base of every behaviour attached to a scene object. The engine calls the
// hooks below in the order documented in Engine.h. Only components that ask for a
// per-frame or per-step call (the Tick flags) get one: a level has thousands of blocks.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

class Engine;
class SceneObject;
class Transform;
struct Collision2D;
class Collider2D;

enum Tick : unsigned {
    TickNone = 0,
    TickUpdate = 1,      // update() every frame
    TickFixedUpdate = 2, // fixedUpdate() every physics step
    TickLateUpdate = 4,  // lateUpdate() every frame, after routines
    TickAll = TickUpdate | TickFixedUpdate | TickLateUpdate,
};

namespace detail {
// Every class of component that is added gets a number, 1 and up, the first time it is added.
std::uint16_t newComponentType();
template <class T> std::uint16_t componentType() {
    static const std::uint16_t type = newComponentType();
    return type;
}
// Whether each class of component, by its number, is a T: 0 not asked yet, 1 no, 2 yes. A
// fixed table with nothing to set up: a level asks thousands of blocks the same questions.
// Classes numbered past it are answered by a dynamic_cast every time.
inline constexpr std::size_t AnsweredTypes = 512;
template <class T> inline std::array<unsigned char, AnsweredTypes> isA{};
} // namespace detail

class Component : public Object {
public:
    // This component as a T, or null: getComponent's test, by the component's class number.
    template <class T> T* as();

    ~Component() override;

    SceneObject& sceneObject() const { return *m_owner; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs to its first wait at once.
    // It stops when this component's object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Physics contact notifications (delivered after the physics step).
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}

    // Application focus: pause is true when the application goes to the background.
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

protected:
    explicit Component(unsigned ticks = TickNone) : m_ticks(static_cast<unsigned char>(ticks & TickAll)) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;

    // The flags and the class's number fill the room left after the base's own fields: a
    // level has thousands of components.
    bool m_enabled : 1 = true;
    bool m_awoken : 1 = false;
    bool m_started : 1 = false;
    bool m_running : 1 = false;        // enable hook ran and disable hook has not
    bool m_ownsRoutines : 1 = false;   // a routine was started for it: only then is there any to stop
    unsigned char m_ticks : 3;         // Tick flags
    std::uint16_t m_componentType = 0; // its class's number; 0 until addComponent sets it
    SceneObject* m_owner = nullptr;
};

// Whether a class of component is a T is learnt once, by a dynamic_cast of the first of its
// kind asked, and then read from a table.
template <class T> T* Component::as() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(this); // an interface beside Component
    } else {
        if (m_componentType == 0 || m_componentType >= detail::AnsweredTypes) return dynamic_cast<T*>(this);
        unsigned char& answer = detail::isA<std::remove_cv_t<T>>[m_componentType];
        if (answer == 0) answer = dynamic_cast<T*>(this) ? 2 : 1;
        return answer == 2 ? static_cast<T*>(this) : nullptr;
    }
}

} // namespace platform
