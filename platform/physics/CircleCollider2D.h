// A circle collider. Under a non-uniform scale the radius follows the larger axis.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : m_radius(radius) {}

    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    void buildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    float m_radius = 0.5f;
};

} // namespace platform
