// The Box2D the engine is built with: its step profile reads no clock, and the step is the
// step all the same.
#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <vector>

TEST(Box2DBuild, TheStepProfileReadsZeroWhileBodiesStillMove) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(50, 1);
    ground->CreateFixture(&floor, 0);
    // Enough work that a timer reading the clock would show some of it.
    std::vector<b2Body*> boxes;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 400; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 40) - 20, 2.0f + static_cast<float>(i / 40) * 1.1f);
        boxes.push_back(world.CreateBody(&def));
        boxes.back()->CreateFixture(&box, 1);
    }
    float profiled = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1.0f / 60, 8, 3);
        const b2Profile& p = world.GetProfile();
        profiled += p.step + p.collide + p.solve + p.solveInit + p.solveVelocity + p.solvePosition +
                    p.broadphase + p.solveTOI;
    }
    EXPECT_EQ(profiled, 0);
    EXPECT_LT(boxes.back()->GetPosition().y, 2.0f + 9 * 1.1f - 1) << "the boxes fell";
    EXPECT_GT(world.GetContactCount(), 400) << "and landed on each other";
}
