// The solid contact record.
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

SceneObject& Collision2D::sceneObject() const {
    // A record without a body falls back on its collider, which therefore must not be null;
    // transform() follows the same rule.
    return rigidbody ? rigidbody->sceneObject() : collider->sceneObject();
}

Transform& Collision2D::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}

} // namespace platform
