// Relays every contact notification of its object to a bindable event, one per kind.
// Nothing is filtered; an event without listeners is skipped. The events sit in `events`
// because their names are those of the component's own contact hooks.
#pragma once

#include "gameplay/Physics3D.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>

namespace Game {

class CollisionEventTrigger : public platform::Component {
public:
    struct Events {
        platform::Event<const Collision&> onCollisionEnter, onCollisionStay, onCollisionExit;
        platform::Event<Collider&> onTriggerEnter, onTriggerStay, onTriggerExit;
        platform::Event<const platform::Collision2D&> onCollisionEnter2D, onCollisionStay2D,
            onCollisionExit2D;
        platform::Event<platform::Collider2D&> onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;
    } events;
    // Only the authoring tool reads it.
    std::int32_t showedEventsMask = 0;

    // The 3D kinds, for a platform that has them.
    void OnCollisionEnter(const Collision& c) { raise(events.onCollisionEnter, c); }
    void OnCollisionStay(const Collision& c) { raise(events.onCollisionStay, c); }
    void OnCollisionExit(const Collision& c) { raise(events.onCollisionExit, c); }
    void OnTriggerEnter(Collider& c) { raise(events.onTriggerEnter, c); }
    void OnTriggerStay(Collider& c) { raise(events.onTriggerStay, c); }
    void OnTriggerExit(Collider& c) { raise(events.onTriggerExit, c); }

protected:
    void onCollisionEnter2D(const platform::Collision2D& c) override { raise(events.onCollisionEnter2D, c); }
    void onCollisionStay2D(const platform::Collision2D& c) override { raise(events.onCollisionStay2D, c); }
    void onCollisionExit2D(const platform::Collision2D& c) override { raise(events.onCollisionExit2D, c); }
    void onTriggerEnter2D(platform::Collider2D& c) override { raise(events.onTriggerEnter2D, c); }
    void onTriggerStay2D(platform::Collider2D& c) override { raise(events.onTriggerStay2D, c); }
    void onTriggerExit2D(platform::Collider2D& c) override { raise(events.onTriggerExit2D, c); }

private:
    template <class E, class A> static void raise(E& event, A& argument) {
        if (event.hasListeners()) event.raise(argument);
    }
};

} // namespace Game
