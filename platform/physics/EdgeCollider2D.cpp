// An open chain of two-sided segments. Box2D 2.4 chain shapes collide from one side only,
// so the chain is built from separate two-sided edges instead.
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/detail/ShapeBuilder.h"

namespace platform {

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    if (points == m_points) return;
    m_points = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::buildShapes(physics_detail::ShapeBuilder& builder) const {
    builder.addEdges(m_points, offset());
}

} // namespace platform
