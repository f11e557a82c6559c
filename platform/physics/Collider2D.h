// The base of the 2D collider kinds. A collider joins the nearest enabled Rigidbody2D on its
// object or its parents; without one it sits on a static body shared by many colliders and
// follows its object when code moves it. Shapes follow the object's scale.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace platform {

class Physics2D;
class Rigidbody2D;
namespace physics_detail {
class ShapeBuilder;
}

// Surface response of a collider. Box2D mixes a pair as sqrt(f1*f2) friction, max bounciness.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0; // restitution, 0..1
    bool operator==(const PhysicsMaterial2D&) const = default;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    // Changing it ends the current contacts (exit) and starts them again of the new kind.
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return m_offset; }
    void setOffset(Vector2 offset);
    const PhysicsMaterial2D& material() const { return m_material; }
    void setMaterial(const PhysicsMaterial2D& material);
    float friction() const { return m_material.friction; }
    float bounciness() const { return m_material.bounciness; }
    // Mass per unit area, used when the body computes its mass from its colliders.
    float density() const { return m_density; }
    void setDensity(float density);

    // The body this collider moves with; null for a collider on the shared static body.
    Rigidbody2D* attachedRigidbody() const;
    // True once the collider has shapes in the world (colliders without a body join the
    // world at the next physics step or query).
    bool isInWorld() const { return m_fixture != nullptr; }
    int shapeCount() const;
    bool isTouching(const Collider2D& other) const;
    bool overlapPoint(Vector2 worldPoint) const;

    // --- the physics world's side ------------------------------------------------------
    // Only Physics2D makes a key (and the Rigidbody2D a collider rides on, to weigh its
    // shapes): these are what the world calls while it holds the collider.
    class WorldKey {
        friend class Physics2D;
        friend class Rigidbody2D;
        WorldKey() = default;
    };
    enum class Attachment : std::uint8_t { None, Pending, Static, Body };
    Attachment attachment(WorldKey) const { return m_attachment; }
    // Waits for the world, which takes it in at the next step or query.
    void setPending(WorldKey) { m_attachment = Attachment::Pending; }
    // Slot in the pending, static or body list it is in; a list holds at most MaxListSize.
    static constexpr int MaxListSize = (1 << 23) - 1; // the slot is kept in 24 bits
    int listIndex(WorldKey) const { return static_cast<int>(m_slot) - 1; }
    void setListIndex(int index, WorldKey) { m_slot = static_cast<unsigned>(index + 1) & 0xffffffu; }
    // Makes its shapes on `body` from its outline placed by `pose` (collider space to body
    // space); returns how many it made.
    int makeShapes(b2Body& body, const Affine2D& pose, WorldKey);
    // Destroys its shapes (Box2D ends or reports their contacts); returns how many there were.
    int destroyShapes(WorldKey);
    // Its shapes are in: on `rb`'s body, or on a shared static one when `rb` is null, colliding
    // as `layer`; its object's moves are reported to `changes` from now on.
    void joined(Rigidbody2D* rb, int layer, TransformChangeList& changes, WorldKey);
    // Out of the world: its shapes are gone (destroyed, or with their body or world).
    void left(WorldKey);
    // The pose its shapes were made from.
    const Affine2D& pose(WorldKey) const { return m_pose; }
    // The layer its shapes collide as. Setting it answers false when it was that one already.
    int collisionLayer(WorldKey) const { return m_layer; }
    bool setCollisionLayer(int layer, WorldKey);
    // Box2D filters its contacts again at the next step.
    void refilter(WorldKey);
    b2Body* body(WorldKey) const { return body(); }
    // Adds its shapes' mass, centre and inertia (in body space) to `sum`.
    struct MassSum {
        double mass = 0, cx = 0, cy = 0, inertia = 0;
    };
    void addMass(MassSum& sum, WorldKey) const;

protected:
    Collider2D() = default;
    void onEnable() override;
    void onDisable() override;

    // A kind describes its outline in its own object's local space (offset applied).
    virtual void buildShapes(physics_detail::ShapeBuilder& builder) const = 0;
    // Kinds call this when a size, radius or point list changed.
    void shapeChanged();

private:
    // The body its shapes are on; null while it has none.
    b2Body* body() const;
    // The world it is in; null while it is in none.
    Physics2D* world() const;
    // Visits its shapes in the order they were made.
    template <class F> void forEachFixture(F&& visit) const;

    Vector2 m_offset;
    PhysicsMaterial2D m_material;
    float m_density = 1;

    // Kept through the world's side while the collider is enabled. A level has thousands of
    // colliders: what the world can tell by itself is not kept here (the world is its
    // engine's, its body is the one its shapes are on, the shapes after the first follow it in
    // its body's list, whether its body moved it is the body's to tell), and the small fields
    // share one word.
    unsigned m_slot : 24 = 0; // list index + 1 in the pending, static or body list; 0: none
    unsigned m_layer : 5 = 0; // the layer its shapes collide as
    Attachment m_attachment : 2 = Attachment::None;
    bool m_isTrigger : 1 = false;
    b2Fixture* m_fixture = nullptr; // the newest of its shapes, the head of their run
    Affine2D m_pose;                // collider space to body space, as built
    TransformWatch m_watch{*this};  // while in the world: tells Physics2D of moves
};

} // namespace platform
