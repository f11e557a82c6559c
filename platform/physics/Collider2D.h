// The base of the 2D collider kinds. A collider joins the nearest enabled Rigidbody2D on its
// object or its parents; without one it sits on a static body shared by many colliders and
// follows its object when code moves it. Shapes follow the object's scale.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
    Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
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
    // Slot in the pending, static or body list it is in.
    int listIndex(WorldKey) const { return m_listIndex; }
    void setListIndex(int index, WorldKey) { m_listIndex = index; }
    // Makes its shapes on `body` from its outline placed by `pose` (collider space to body
    // space); returns how many it made.
    int makeShapes(b2Body& body, const Affine2D& pose, WorldKey);
    // Destroys its shapes (Box2D ends or reports their contacts); returns how many there were.
    int destroyShapes(WorldKey);
    // Its shapes are in: on `rb`'s body, or on a shared static one when `rb` is null, colliding
    // as `layer`; its object's moves are reported to `changes` from now on.
    void joined(Rigidbody2D* rb, int layer, TransformChangeList& changes, WorldKey);
    // Out of the world: its shapes are gone (destroyed, or with their body).
    void left(WorldKey);
    // The world is going before the collider: forget it without touching it.
    void releaseWorld(WorldKey);
    // The pose its shapes were made from.
    const Affine2D& pose(WorldKey) const { return m_pose; }
    // Code moved its object (or an ancestor) since its shapes were placed.
    bool movedByCode(WorldKey) const { return transform().hierarchyStamp() != m_stamp; }
    // Its shapes are where its object is now (made again, or carried by its body).
    void poseSynced(WorldKey) { m_stamp = transform().hierarchyStamp(); }
    // The layer its shapes collide as. Setting it answers false when it was that one already.
    int collisionLayer(WorldKey) const { return m_layer; }
    bool setCollisionLayer(int layer, WorldKey);
    // Box2D filters its contacts again at the next step.
    void refilter(WorldKey);
    b2Body* body(WorldKey) const { return body(); }
    template <class F> void forEachFixture(F&& f, WorldKey) const {
        if (m_fixture) f(m_fixture);
        for (b2Fixture* more : m_moreFixtures)
            f(more);
    }

protected:
    Collider2D() = default;
    void onEnable() override;
    void onDisable() override;

    // A kind describes its outline in its own object's local space (offset applied).
    virtual void buildShapes(physics_detail::ShapeBuilder& builder) const = 0;
    // Kinds call this when a size, radius or point list changed.
    void shapeChanged();

private:
    // The shapes after the first: only a few kinds have any (a polygon cut in convex pieces,
    // an edge chain), so they are kept on the side, and only when there are some.
    class MoreFixtures {
    public:
        b2Fixture* const* begin() const { return m_list ? m_list->data() : nullptr; }
        b2Fixture* const* end() const { return m_list ? m_list->data() + m_list->size() : nullptr; }
        std::size_t size() const { return m_list ? m_list->size() : 0; }
        void push_back(b2Fixture* fixture) {
            if (!m_list) m_list = std::make_unique<std::vector<b2Fixture*>>();
            m_list->push_back(fixture);
        }
        void clear() { m_list.reset(); }

    private:
        std::unique_ptr<std::vector<b2Fixture*>> m_list;
    };

    // The body its shapes are on; null while it has none.
    b2Body* body() const;

    Vector2 m_offset;
    PhysicsMaterial2D m_material;
    float m_density = 1;

    // Kept through the world's side while the collider is enabled. A level has thousands of
    // colliders: the small fields sit together at the end.
    int m_listIndex = -1; // slot in the pending, static or body list it is in
    Physics2D* m_physics = nullptr;
    Rigidbody2D* m_rigidbody = nullptr;
    b2Fixture* m_fixture = nullptr; // most colliders have exactly one shape
    MoreFixtures m_moreFixtures;
    std::uint64_t m_stamp = 0;     // transform stamp the shapes were built from
    Affine2D m_pose;               // collider space to body space, as built
    TransformWatch m_watch{*this}; // while in the world: tells Physics2D of moves
    bool m_isTrigger = false;
    Attachment m_attachment = Attachment::None;
    int m_layer = 0;
};

} // namespace platform
