/*
 * Passes each contact of its object on to the listeners. Every hook wraps its argument in a small
 * closure that calls the same hook on a given component, and send runs that closure over each
 * listener's components and then those of its parents, up to the root. The 2D hooks are called
 * directly on Component, while the 3D ones go through handler3D, which picks out the components
 * that implement Collision3DHandler.
 */
#include "gameplay/CollisionEventDispatch.h"

#include "gameplay/Collision3DHandler.h"
#include "platform/core/Transform.h"

namespace Game {

using platform::Component;

void CollisionEventDispatch::send(const std::function<void(Component&)>& message) {
    // One flag serves all kinds of contact, so a different notification that arrives while
    // handlers run is dropped too.
    if (m_sending) return;
    m_sending = true;
    // Clears the flag on every way out, including an exception from a handler; left set, it would
    // silence the dispatch for good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_sending};
    // The list may change while handlers run: walk a copy.
    const std::vector<platform::Ref<platform::SceneObject>> targets = listeners;
    for (const auto& target : targets) {
        // An empty reference is skipped. Duplicates are not filtered: two listeners under one
        // parent make that parent's components hear the message twice.
        for (platform::Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
            // Handlers may add components: walk the ones there are now.
            std::vector<platform::Component*> components;
            for (const auto& c : t->sceneObject().components())
                components.push_back(c.get());
            // The check comes right before each call, so a component that an earlier handler
            // marked for destruction is passed over.
            for (platform::Component* c : components)
                if (!c->isDestroying()) message(*c);
        }
    }
}

namespace {
// A is deduced as const Collision or as Collider, so one template serves both signatures. The
// closure keeps a reference to the argument, which holds because send runs it before returning.
template <class A> auto handler3D(void (Collision3DHandler::*hook)(A&), A& argument) {
    return [hook, &argument](Component& c) {
        if (auto* h = dynamic_cast<Collision3DHandler*>(&c)) (h->*hook)(argument);
    };
}
} // namespace

void CollisionEventDispatch::OnCollisionEnter(const Collision& c) {
    send(handler3D(&Collision3DHandler::OnCollisionEnter, c));
}
void CollisionEventDispatch::OnCollisionStay(const Collision& c) {
    send(handler3D(&Collision3DHandler::OnCollisionStay, c));
}
void CollisionEventDispatch::OnCollisionExit(const Collision& c) {
    send(handler3D(&Collision3DHandler::OnCollisionExit, c));
}
void CollisionEventDispatch::OnTriggerEnter(Collider& c) {
    send(handler3D(&Collision3DHandler::OnTriggerEnter, c));
}
void CollisionEventDispatch::OnTriggerStay(Collider& c) {
    send(handler3D(&Collision3DHandler::OnTriggerStay, c));
}
void CollisionEventDispatch::OnTriggerExit(Collider& c) {
    send(handler3D(&Collision3DHandler::OnTriggerExit, c));
}

void CollisionEventDispatch::onCollisionEnter2D(const platform::Collision2D& c) {
    send([&c](Component& target) { target.onCollisionEnter2D(c); });
}
void CollisionEventDispatch::onCollisionStay2D(const platform::Collision2D& c) {
    send([&c](Component& target) { target.onCollisionStay2D(c); });
}
void CollisionEventDispatch::onCollisionExit2D(const platform::Collision2D& c) {
    send([&c](Component& target) { target.onCollisionExit2D(c); });
}
void CollisionEventDispatch::onTriggerEnter2D(platform::Collider2D& c) {
    send([&c](Component& target) { target.onTriggerEnter2D(c); });
}
void CollisionEventDispatch::onTriggerStay2D(platform::Collider2D& c) {
    send([&c](Component& target) { target.onTriggerStay2D(c); });
}
void CollisionEventDispatch::onTriggerExit2D(platform::Collider2D& c) {
    send([&c](Component& target) { target.onTriggerExit2D(c); });
}

} // namespace Game
