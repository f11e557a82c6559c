// Turns a collider's local outline into Box2D fixtures on its body: applies the collider's
// pose (position, rotation, scale relative to the body) and checks every shape against
// Box2D's limits first, since the library asserts on degenerate input.
#pragma once

#include "platform/core/Transform.h"

#include <string>
#include <vector>

class b2Body;
class b2Shape;

namespace platform {
class Collider2D;
}

namespace platform::physics_detail {

class ShapeBuilder {
public:
    ShapeBuilder(Collider2D& collider, b2Body& body, const Affine2D& pose);

    void addBox(Vector2 center, Vector2 size);
    void addCircle(Vector2 center, float radius);
    void addPolygon(const std::vector<Vector2>& outline, Vector2 offset);
    void addEdges(const std::vector<Vector2>& points, Vector2 offset);

    int fixtureCount() const { return m_count; }

private:
    void addShape(const b2Shape& shape);
    void addConvex(const std::vector<Vector2>& ccw);
    void reject(const std::string& why);

    Collider2D& m_collider;
    b2Body& m_body;
    Affine2D m_pose;
    int m_count = 0;
};

} // namespace platform::physics_detail
