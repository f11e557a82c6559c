// A polygon collider made of one or more closed paths of local points. Each path may be
// concave: it is split into the convex pieces of at most eight corners that Box2D accepts.
#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> points);

    // The first path.
    const std::vector<Vector2>& points() const;
    void setPoints(std::vector<Vector2> points);

    int pathCount() const { return static_cast<int>(m_paths.size()); }
    void setPathCount(int count);
    const std::vector<Vector2>& getPath(int index) const;
    void setPath(int index, std::vector<Vector2> points);

protected:
    void buildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    std::vector<std::vector<Vector2>> m_paths;
};

} // namespace platform
