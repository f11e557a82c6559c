// An open chain of segments through local points, solid from both sides.
#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vector2> points) : m_points(std::move(points)) {}

    const std::vector<Vector2>& points() const { return m_points; }
    // Setting the same points again keeps the contacts going.
    void setPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(m_points.size()); }
    int edgeCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }

protected:
    void buildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vector2> m_points{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace platform
