// A rectangle collider.
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/detail/ShapeBuilder.h"

namespace platform {

void BoxCollider2D::setSize(Vector2 size) {
    // An equal size leaves the fixtures alone; otherwise shapeChanged() makes Physics2D destroy
    // and rebuild those in the world.
    if (size == m_size) return;
    m_size = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(physics_detail::ShapeBuilder& builder) const {
    builder.addBox(offset(), m_size);
}

} // namespace platform
