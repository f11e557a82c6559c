// A ball left still gets a small push after three seconds of rest; a moving ball is left
// alone. Real bodies on a real physics world, frames of 0.02 s.
#include "tests/support/EngineTestSupport.h"

#include "gameplay/BallRestNudge.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(BallRestNudge, AStillBallIsPushedAfterThreeSecondsAndAMovingOneIsNot) {
    struct Case {
        const char* name;
        Vector2 start;      // a ball on the floor, or one flying high above it
        bool nudgedByThree; // nudged within the first 3.2 s
    };
    const Case cases[] = {{"resting on the floor", {0, 0.61f}, true},
                          {"falling from high up", {0, 60}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(corvel::test::quietEngine());
        engine.time().targetFrameRate = 50;
        engine.addSystem<Physics2D>().setGravity({0, -16});
        SceneObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0, -0.5f});
        floor.addComponent<BoxCollider2D>(Vector2{40, 1});
        SceneObject& ball = engine.createObject("Ball");
        ball.transform().setPosition(c.start);
        auto& body = ball.addComponent<Rigidbody2D>();
        ball.addComponent<CircleCollider2D>(0.6f);
        auto& nudge = ball.addComponent<Game::BallRestNudge>();
        nudge.m_body = &body;

        float before = 0;
        for (int i = 0; i < 140; ++i) { // 2.8 s: not yet
            engine.runFrame();
            before = std::max(before, body.position().y);
        }
        EXPECT_EQ(nudge.nudges(), 0);
        for (int i = 0; i < 20; ++i)
            engine.runFrame();
        EXPECT_EQ(nudge.nudges() == 1, c.nudgedByThree);
        if (c.nudgedByThree) {
            EXPECT_LT(before, 0.7f) << "it rested";
            EXPECT_GT(body.linearVelocity().y, 1.0f) << "pushed up";
        }
    }
}

} // namespace
