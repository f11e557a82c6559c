// Forwards every contact notification of its object to a list of listener objects: each
// component of a listener, then of the listener's parents, hears it through its own hook of
// the same kind (the 2D contact hooks every component has; Collision3DHandler for 3D).
// A listener without a handler of that kind is skipped silently.
#pragma once

#include "gameplay/Physics3D.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <vector>

namespace Game {

class CollisionEventDispatch : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> listeners;

    void OnCollisionEnter(const Collision& c);
    void OnCollisionStay(const Collision& c);
    void OnCollisionExit(const Collision& c);
    void OnTriggerEnter(Collider& c);
    void OnTriggerStay(Collider& c);
    void OnTriggerExit(Collider& c);

protected:
    void onCollisionEnter2D(const platform::Collision2D& c) override;
    void onCollisionStay2D(const platform::Collision2D& c) override;
    void onCollisionExit2D(const platform::Collision2D& c) override;
    void onTriggerEnter2D(platform::Collider2D& c) override;
    void onTriggerStay2D(platform::Collider2D& c) override;
    void onTriggerExit2D(platform::Collider2D& c) override;

private:
    // Sends to every listener and up through its parents, in list order.
    void send(const std::function<void(platform::Component&)>& message);
    // A dispatch that reaches itself (a listener that is its own object or a parent of it)
    // would forward forever: a message already on its way is not forwarded again.
    bool m_sending = false;
};

} // namespace Game
