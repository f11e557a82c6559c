// Shared by the benchmark programs: the raw Box2D side of the ratios, the same bodies as the
// game's (blocks, walls, balls with the game's materials) made directly in a b2World.
#pragma once

#include "content/GameplayContent.h"
#include "platform/core/Math.h"

#include <box2d/box2d.h>

namespace bench::raw {

// As the physics layer groups colliders that have no body of their own.
constexpr int ShapesPerBody = 128;

// Static boxes, a body each (shapesPerBody 1) or grouped on shared static bodies.
class StaticBoxes {
public:
    StaticBoxes(b2World& world, int shapesPerBody) : m_world(world), m_perBody(shapesPerBody) {}
    b2Fixture* add(platform::Vector2 centre, platform::Vector2 size, float friction, float restitution) {
        b2PolygonShape box;
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 0;
        fixture.friction = friction;
        fixture.restitution = restitution;
        if (m_perBody == 1) {
            b2BodyDef def;
            def.position.Set(centre.x, centre.y);
            box.SetAsBox(size.x / 2, size.y / 2);
            return m_world.CreateBody(&def)->CreateFixture(&fixture);
        }
        if (m_count++ % m_perBody == 0) {
            b2BodyDef def;
            m_shared = m_world.CreateBody(&def);
        }
        box.SetAsBox(size.x / 2, size.y / 2, b2Vec2(centre.x, centre.y), 0);
        return m_shared->CreateFixture(&fixture);
    }
    b2Fixture* addBlock(platform::Vector2 centre, float side = 1) {
        return add(centre, {side, side}, 0.2f, content::tuning::BlockBounciness);
    }

private:
    b2World& m_world;
    int m_perBody;
    int m_count = 0;
    b2Body* m_shared = nullptr;
};

// The game's ball: a bullet circle of mass 1 with the ball's material.
inline b2Body* addBall(b2World& world, platform::Vector2 position, platform::Vector2 velocity,
                       float restitution = content::tuning::BallBounciness, float friction = 0.1f) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.position.Set(position.x, position.y);
    def.linearVelocity.Set(velocity.x, velocity.y);
    def.angularDamping = 0.5f;
    b2CircleShape circle;
    circle.m_radius = content::tuning::BallRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1 / (b2_pi * circle.m_radius * circle.m_radius);
    fixture.friction = friction;
    fixture.restitution = restitution;
    b2Body* body = world.CreateBody(&def);
    body->CreateFixture(&fixture);
    return body;
}

} // namespace bench::raw
