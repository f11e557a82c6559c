// A rectangle collider: `size` in the object's local units, centred on the offset.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : m_size(size) {}

    Vector2 size() const { return m_size; }
    void setSize(Vector2 size);

protected:
    void buildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    Vector2 m_size{1, 1};
};

} // namespace platform
