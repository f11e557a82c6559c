// Shape building and validation for Box2D fixtures.
#include "platform/physics/detail/ShapeBuilder.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/ConvexDecomposition.h"

#include "platform/physics/detail/Box2DMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {

namespace {

// Points closer than this are one point to us; Box2D itself welds at half of it.
constexpr float Weld = b2_linearSlop;
constexpr float MinArea = Weld * Weld;

} // namespace

ShapeBuilder::ShapeBuilder(Collider2D& collider, b2Body& body, const Affine2D& pose)
    : m_collider(collider), m_body(body), m_pose(pose) {}

void ShapeBuilder::reject(const std::string& why) {
    Log::warning("Physics2D - " + why + " on " + m_collider.sceneObject().name() + "; shape left out");
}

void ShapeBuilder::addShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = std::max(0.0f, m_collider.friction());
    def.restitution = std::max(0.0f, m_collider.bounciness());
    // Mass comes from Rigidbody2D (Box2D's own mass pass asserts on far-off thin shapes).
    def.density = 0;
    def.isSensor = m_collider.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&m_collider);
    b2Fixture* fixture = m_body.CreateFixture(&def);
    if (!fixture) return;
    ++m_count;
}

void ShapeBuilder::addBox(Vector2 center, Vector2 size) {
    const Affine2D& m = m_pose;
    Vector2 axisX{m.a, m.b}, axisY{m.c, m.d};
    float sx = axisX.magnitude(), sy = axisY.magnitude();
    float hx = std::abs(size.x) * sx / 2, hy = std::abs(size.y) * sy / 2;
    Vector2 c = m.apply(center);
    if (!finite(c) || !std::isfinite(hx) || !std::isfinite(hy))
        return reject("box with an invalid size or position");
    if (std::abs(size.x) < Weld || std::abs(size.y) < Weld) return reject("box too small");
    if (hx < Weld / 2 || hy < Weld / 2) return; // scaled down to nothing (a pop-in tween): no shape for now
    // Without shear (the usual case) the box stays a rotated rectangle.
    if (std::abs(Vector2::dot(axisX, axisY)) <= 1e-5f * sx * sy) {
        b2PolygonShape box;
        box.SetAsBox(hx, hy, toB2(c), std::atan2(m.b, m.a));
        return addShape(box);
    }
    Vector2 h = size * 0.5f;
    std::vector<Vector2> corners{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (auto& p : corners)
        p = center + p;
    addPolygon(corners, {});
}

void ShapeBuilder::addCircle(Vector2 center, float radius) {
    float scale = std::max(Vector2{m_pose.a, m_pose.b}.magnitude(), Vector2{m_pose.c, m_pose.d}.magnitude());
    float r = std::abs(radius) * scale;
    Vector2 c = m_pose.apply(center);
    if (!finite(c) || !std::isfinite(r)) return reject("circle with an invalid radius or position");
    if (std::abs(radius) < Weld / 2) return reject("circle too small");
    if (r < Weld / 2) return; // scaled down to nothing: no shape for now
    b2CircleShape circle;
    circle.m_p = toB2(c);
    circle.m_radius = r;
    addShape(circle);
}

void ShapeBuilder::addConvex(const std::vector<Vector2>& ccw) {
    // Box2D rebuilds the hull of what it is given and asserts when fewer than three corners
    // or no area remain; the pieces here are convex, welded and checked, so both hold.
    b2Vec2 vertices[b2_maxPolygonVertices];
    int count = 0;
    for (const Vector2& p : ccw) {
        if (count == b2_maxPolygonVertices) break;
        vertices[count++] = toB2(p);
    }
    if (count < 3) return;
    b2PolygonShape polygon;
    polygon.Set(vertices, count);
    addShape(polygon);
}

void ShapeBuilder::addPolygon(const std::vector<Vector2>& outline, Vector2 offset) {
    if (outline.empty()) return;
    if (outline.size() < 3) return reject("polygon path with fewer than three points");
    Outline world;
    world.reserve(outline.size());
    for (const Vector2& p : outline)
        world.push_back(m_pose.apply(p + offset));
    std::vector<Outline> pieces = convexPieces(world, b2_maxPolygonVertices, Weld);
    if (pieces.empty()) {
        Outline local;
        for (const Vector2& p : outline)
            local.push_back(p + offset);
        if (cleanOutline(local, Weld).empty()) reject("polygon path without area");
        return; // else only scaled down to nothing
    }
    for (const Outline& piece : pieces)
        if (std::abs(signedArea(piece)) >= MinArea) addConvex(piece);
}

void ShapeBuilder::addEdges(const std::vector<Vector2>& points, Vector2 offset) {
    if (points.size() < 2) {
        if (!points.empty()) reject("edge with a single point");
        return;
    }
    Vector2 previous = m_pose.apply(points[0] + offset);
    for (size_t i = 1; i < points.size(); ++i) {
        Vector2 next = m_pose.apply(points[i] + offset);
        if (!finite(previous) || !finite(next)) {
            previous = next;
            continue;
        }
        if ((next - previous).sqrMagnitude() < Weld * Weld) continue; // keep `previous`: a zero-length step
        b2EdgeShape edge;
        edge.SetTwoSided(toB2(previous), toB2(next));
        addShape(edge);
        previous = next;
    }
}

} // namespace platform::physics_detail
