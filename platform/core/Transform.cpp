/*
 * Keeps a tree of 2D poses in which local values are the source and world values are a cache.
 * Setters go through touch(), which takes a new stamp and marks the subtree stale; a later read
 * recomputes from the nearest clean ancestor down. The same downward walk queues the watches it
 * meets on their change lists, to be drained with take(). Each transform counts the watches in its
 * subtree so that the walk can stop early, which is why relinking has to move that count between
 * ancestor chains.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace platform {

Affine2D Affine2D::inverse() const {
    float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse; the identity comes back instead, so points
    // pass through unchanged.
    if (std::abs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Scales first, then rotates, then translates: with 90 degrees and scale (2, 1), the point (1, 0)
// lands at t + (0, 2).
Affine2D Affine2D::trs(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * math::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// ---------------------------------------------------------------------------------------
// Watches

void TransformWatch::watch(Transform& transform, TransformChangeList& list) {
    // Returning here keeps a pending queue entry, which unwatch() would drop.
    if (m_transform == &transform && m_list == &list) return;
    unwatch();
    m_transform = &transform;
    m_list = &list;
    m_next = transform.m_watches;
    transform.m_watches = this;
    transform.countWatches(1);
}

void TransformWatch::unwatch() {
    if (!m_transform) return;
    for (TransformWatch** w = &m_transform->m_watches; *w; w = &(*w)->m_next)
        if (*w == this) {
            *w = m_next;
            break;
        }
    m_transform->countWatches(-1);
    // The slot is blanked, not erased, because erasing would shift the later watches away from
    // their stored m_slot; take() skips the null.
    if (m_slot >= 0) m_list->m_queued[static_cast<size_t>(m_slot)] = nullptr;
    m_slot = -1;
    m_transform = nullptr;
    m_list = nullptr;
    m_next = nullptr;
}

void TransformWatch::changed() {
    if (m_slot >= 0) return;
    m_slot = static_cast<int>(m_list->m_queued.size());
    m_list->m_queued.push_back(this);
}

// ---------------------------------------------------------------------------------------
// Transform

void Transform::invalidate() {
    // A stale pose alone is not enough to stop: take() frees a watch without refreshing the pose,
    // so a later change must still reach it.
    if (m_worldDirty && m_watchesBelow == 0) return; // stale below already, nobody to tell
    m_worldDirty = true;
    for (TransformWatch* w = m_watches; w; w = w->m_next)
        w->changed();
    for (Transform* child : children())
        child->invalidate();
}

void Transform::countWatches(int delta) {
    // A negative delta works by unsigned wraparound: 3 plus 0xffffffff gives 2.
    for (Transform* t = this; t; t = t->m_parent)
        t->m_watchesBelow = (t->m_watchesBelow + static_cast<std::uint32_t>(delta)) & WatchCountMask;
}

void Transform::layerChanged() {
    for (TransformWatch* w = m_watches; w; w = w->m_next)
        w->changed();
}

void Transform::addChild(Transform& child) {
    if (!m_children) m_children = std::make_unique<std::vector<Transform*>>();
    m_children->push_back(&child);
}

void Transform::removeChild(const Transform& child) {
    if (m_children) std::erase(*m_children, &child);
}

void Transform::leaveParent() {
    // Must run while m_parent is still set, since the ancestors are reached through it. The
    // parent's child list is not touched here.
    if (m_parent && m_watchesBelow) m_parent->countWatches(-static_cast<int>(m_watchesBelow));
    m_parent = nullptr;
    invalidate();
}

void Transform::refreshWorld() const {
    if (!m_worldDirty) return;
    // The same arithmetic, in the same order, as composing the chain afresh: a cached pose
    // is bit for bit the one computed without the cache.
    const Affine2D local = Affine2D::trs(m_localPosition.xy(), m_localRotation, m_localScale.xy());
    if (m_parent) {
        // Refreshing the parent before clearing our own flag upholds the rule that a clean pose
        // has clean ancestors.
        m_parent->refreshWorld();
        m_world = m_parent->m_world * local;
        m_worldZ = m_parent->m_worldZ + m_localPosition.z;
        m_worldRotation = m_parent->m_worldRotation + m_localRotation;
    } else {
        m_world = local;
        m_worldZ = m_localPosition.z;
        m_worldRotation = m_localRotation;
    }
    m_worldDirty = false;
}

void Transform::setPosition(Vector3 world) {
    touch();
    if (!m_parent) {
        m_localPosition = world;
        return;
    }
    // With an unrotated parent at (10, 0) and scale 2, world (14, 0) becomes local (2, 0).
    Vector2 p = m_parent->localToWorld().inverse().apply(world.xy());
    m_localPosition = {p.x, p.y, world.z - m_parent->position().z};
}

float Transform::rotation() const {
    refreshWorld();
    return m_worldRotation;
}

void Transform::setRotation(float worldDegrees) {
    touch();
    m_localRotation = m_parent ? worldDegrees - m_parent->rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    Vector2 p = localToWorld().apply(local.xy());
    // Depth is only offset, never scaled, matching how refreshWorld() adds up z.
    return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    Vector2 p = localToWorld().inverse().apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

Vector2 Transform::up() const {
    float r = rotation() * math::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vector2 Transform::right() const {
    float r = rotation() * math::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // isChildOf() also refuses a descendant as parent; such a loop would make the walks up the
    // chain endless.
    if (parent == m_parent || parent == this || (parent && parent->isChildOf(*this))) return;
    // World values are read before relinking, as they depend on the old parent.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (m_parent) {
        m_parent->removeChild(*this);
        if (m_watchesBelow) m_parent->countWatches(-static_cast<int>(m_watchesBelow));
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->addChild(*this);
        if (m_watchesBelow) m_parent->countWatches(static_cast<int>(m_watchesBelow));
    }
    touch();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::one();
        auto safe = [](float v) { return std::abs(v) < 1e-12f ? 1.0f : v; };
        // Written without touch(): setRotation() has just left this pose stale and nothing since
        // has refreshed it. World scale 3 under a parent scale of 2 gives 1.5; a near-zero parent
        // scale divides by 1.
        m_localScale = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)};
    }
    // Comes last, so the owner sees the new links and final local values.
    m_owner.onParentChanged();
}

Transform* Transform::find(std::string_view name) const {
    // Accepts a path "a/b/c" of child names, as the engines we know do.
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : children()) {
        if (child->m_owner.name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch moves on to the next sibling of the same name, so "a/b" succeeds if only
        // the second "a" has a "b".
        if (Transform* found = child->find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    // A root answers 0, the same as a first child.
    if (!m_parent) return 0;
    auto& siblings = m_parent->children();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

} // namespace platform
