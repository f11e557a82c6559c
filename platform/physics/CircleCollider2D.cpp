// A circle collider.
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/detail/ShapeBuilder.h"

namespace platform {

void CircleCollider2D::setRadius(float radius) {
    // An unchanged radius skips the rebuild; a new one takes effect at once if the collider has
    // shapes in the world.
    if (radius == m_radius) return;
    m_radius = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(physics_detail::ShapeBuilder& builder) const {
    builder.addCircle(offset(), m_radius);
}

} // namespace platform
