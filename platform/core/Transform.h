// Position, rotation (degrees about the view axis) and scale of a scene object,
// relative to its parent, with the world values derived through the parent chain.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class SceneObject;
class Transform;
class TransformChangeList;

// Lets a system that mirrors objects (the physics world) hear which of them changed instead of
// checking every one each step: a watch goes onto its list, once, when its transform or an
// ancestor is written or re-parented, or when its object changes layer; the system takes the
// list when it syncs. A watch leaves its transform and its list when it ends.
class TransformWatch {
public:
    explicit TransformWatch(Component& owner) : m_owner(owner) {}
    ~TransformWatch() { unwatch(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    void watch(Transform& transform, TransformChangeList& list);
    void unwatch();
    Component& owner() const { return m_owner; }

private:
    friend class Transform;
    friend class TransformChangeList;
    void changed();

    Component& m_owner;
    Transform* m_transform = nullptr;
    TransformChangeList* m_list = nullptr;
    TransformWatch* m_next = nullptr; // the next watch on the same transform
    int m_slot = -1;                  // place on the list while queued
};

class TransformChangeList {
public:
    TransformChangeList() = default;
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;

    // Hands out each watch queued since the last take, in the order they were queued, and
    // empties the list.
    template <class Visit> void take(Visit&& visit) {
        for (size_t i = 0; i < m_queued.size(); ++i) {
            TransformWatch* w = m_queued[i];
            if (!w) continue; // it left after it was queued
            w->m_slot = -1;
            visit(*w);
        }
        m_queued.clear();
    }
    bool empty() const { return m_queued.empty(); }

private:
    friend class TransformWatch;
    std::vector<TransformWatch*> m_queued;
};

// A 2D affine map (z passes through unchanged except for scale).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1; // linear part: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0;
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D inverse() const;
    static Affine2D trs(Vector2 t, float degrees, Vector2 s);
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return m_owner; }

    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vector3 p) {
        m_localPosition = p;
        touch();
    }
    float localRotation() const { return m_localRotation; }
    void setLocalRotation(float degrees) {
        m_localRotation = degrees;
        touch();
    }
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(Vector3 s) {
        m_localScale = s;
        touch();
    }

    Vector3 position() const {
        if (!m_parent) return m_localPosition;
        const Affine2D& parentWorld = m_parent->world();
        const Vector2 p = parentWorld.apply(m_localPosition.xy());
        return {p.x, p.y, m_parent->m_worldZ + m_localPosition.z};
    }
    void setPosition(Vector3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Affine2D localToWorld() const { return world(); }
    Affine2D worldToLocal() const { return localToWorld().inverse(); }
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector2 up() const;
    Vector2 right() const;

    Transform* parent() const { return m_parent; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children().size()); }
    Transform& child(int index) const { return *children().at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children ? *m_children : s_noChildren; }
    Transform* find(std::string_view name) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

    // Change stamps: every change of local values or of the parent takes a new, ever-growing
    // stamp, so a mirror of world poses (the physics world) tells a real move from its own
    // write-back when a watch reports a change.
    std::uint64_t hierarchyStamp() const { // newest stamp of this transform and its ancestors
        std::uint64_t newest = m_stamp;
        for (const Transform* t = m_parent; t; t = t->m_parent)
            newest = newest > t->m_stamp ? newest : t->m_stamp;
        return newest;
    }

private:
    friend class SceneObject;
    friend class Engine;
    friend class TransformWatch;
    void touch() {
        m_stamp = ++s_stampClock;
        invalidate();
    }
    // Marks the world pose of this subtree stale and queues the watches in it.
    void invalidate();
    // The cached world pose, recomputed (ancestors first) when stale.
    void refreshWorld() const;
    // Inline: renderers read it every frame, and it is nearly always clean.
    const Affine2D& world() const {
        if (m_worldDirty) refreshWorld();
        return m_world;
    }
    // Watches in this subtree moved in or out: every ancestor keeps count.
    void countWatches(int delta);
    void layerChanged();
    // The subtree leaves its parent (destruction): the parent's counts and the world pose follow.
    void leaveParent();
    void addChild(Transform& child);
    void removeChild(const Transform& child);
    // Takes out the children that pass the test, in one pass.
    template <class Test> void removeChildrenIf(const Test& test) {
        if (m_children) std::erase_if(*m_children, test);
    }

    static inline std::uint64_t s_stampClock = 0;
    static inline const std::vector<Transform*> s_noChildren;
    std::uint64_t m_stamp = 0;
    SceneObject& m_owner;
    Transform* m_parent = nullptr;
    // Made with the first child: the blocks of a level, thousands, have none.
    std::unique_ptr<std::vector<Transform*>> m_children;
    TransformWatch* m_watches = nullptr;
    Vector3 m_localPosition{};
    float m_localRotation = 0;
    Vector3 m_localScale{1, 1, 1};
    // World pose, valid while m_worldDirty is false. A clean pose has clean ancestors, so a
    // stale one has stale descendants (what lets invalidate() stop early).
    mutable Affine2D m_world;
    mutable float m_worldZ = 0;
    mutable float m_worldRotation = 0;
    static constexpr std::uint32_t WatchCountMask = 0x7fffffff;
    std::uint32_t m_watchesBelow : 31 = 0; // on this transform and its descendants
    mutable bool m_worldDirty : 1 = true;  // beside the count, in its spare bit
};

} // namespace platform
