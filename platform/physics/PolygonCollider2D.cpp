// A polygon collider of closed paths.
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/Log.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace platform {

namespace {
// Stores a polygon's outlines as a list of paths and calls shapeChanged when a setter alters it.
// setPoints is setPath on path 0, and buildShapes hands each path, with the collider's offset, to
// the builder. Getters return references, with one shared empty vector as the fallback, so a
// caller must not hold such a reference across a call that resizes the list.
const std::vector<Vector2> s_noPoints;
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vector2> points) {
    m_paths.push_back(std::move(points));
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    return m_paths.empty() ? s_noPoints : m_paths[0];
}

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    setPath(0, std::move(points));
}

void PolygonCollider2D::setPathCount(int count) {
    if (count < 0 || count == pathCount()) return;
    m_paths.resize(static_cast<size_t>(count));
    shapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::getPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Log::warning("PolygonCollider2D - no path " + std::to_string(index) + " on " + name());
        return s_noPoints;
    }
    return m_paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::setPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::warning("PolygonCollider2D - no path " + std::to_string(index) + " on " + name());
        return;
    }
    // Growing to reach the index leaves empty paths in the gap: index 3 on a one-path collider
    // makes four paths, with 1 and 2 empty.
    if (index >= pathCount()) m_paths.resize(static_cast<size_t>(index) + 1);
    auto& path = m_paths[static_cast<size_t>(index)];
    if (path == points) return; // an unchanged copy keeps the contacts going
    path = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(physics_detail::ShapeBuilder& builder) const {
    for (const auto& path : m_paths)
        builder.addPolygon(path, offset());
}

} // namespace platform
