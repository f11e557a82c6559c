// What a component implements to receive the 3D contact notifications a
// CollisionEventDispatch forwards (never raised here: the game has no 3D physics). The 2D
// ones arrive through the component's own contact hooks.
#pragma once

#include "gameplay/Physics3D.h"

namespace Game {

class Collision3DHandler {
public:
    virtual ~Collision3DHandler() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
};

} // namespace Game
