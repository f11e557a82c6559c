// The record a solid 2D contact hands to onCollisionEnter2D/Stay2D/Exit2D. Each side gets
// its own copy: `collider` is always the other side's collider, `otherCollider` its own.
#pragma once

#include "platform/core/Math.h"

#include <array>

namespace platform {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;        // world position
    Vector2 normal;       // from the other collider towards this side
    float separation = 0; // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the collider that was hit (the other side)
    Collider2D* otherCollider = nullptr;   // this side's collider
    Rigidbody2D* rigidbody = nullptr;      // body of `collider`; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr; // body of `otherCollider`
    // Velocity of the other body relative to this one when the record was taken (for an
    // enter: just before the impact was resolved).
    Vector2 relativeVelocity;
    Vector2 normal;       // from the other collider towards this side; zero for an exit
    int contactCount = 0; // no points for an exit or a trigger
    std::array<ContactPoint2D, 2> contacts{};

    // The other side's object: its body's object when it has one, else the collider's.
    SceneObject& sceneObject() const;
    Transform& transform() const;
};

} // namespace platform
