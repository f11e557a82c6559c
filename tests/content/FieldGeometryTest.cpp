// The play field leaves no corner to rest in: a ball set still on a lane rolls down over the
// pivot's cap onto the flipper, with the flipper at rest or held up, and never needs the
// rest nudge on the way. The real game, headless, the flipper held through the touch input.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"

#include "gameplay/BallRestNudge.h"
#include "gameplay/DamagerList.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldGeometry, ABallOnALaneRollsOverThePivotWithTheFlipperDownOrHeld) {
    struct Case {
        const char* name;
        bool left;
        bool held;
        platform::Vector2 start; // on the left side; mirrored for the right
    };
    const platform::Vector2 halfWay{-14, -24.6f}, lastStretch{-11.1f, -28.3f}; // where lane and cap meet
    const Case cases[] = {{"left lane, flipper down", true, false, halfWay},
                          {"left lane, flipper held", true, true, halfWay},
                          {"right lane, flipper down", false, false, halfWay},
                          {"right lane, flipper held", false, true, halfWay},
                          {"left lane's end, flipper down", true, false, lastStretch},
                          {"right lane's end, flipper down", false, false, lastStretch},
                          {"left lane's end, flipper held", true, true, lastStretch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::GameRun run;
        corvel::test::MainSceneDriver player{run};
        ASSERT_TRUE(player.waitForPlay());
        const platform::Vector2 finger{c.left ? 270.0f : 810.0f, 1200};
        if (c.held) run.engine->queuePointer({0, platform::PointerPhase::Down, finger});
        player.frames(15);
        Game::Damager* ball = run.data->damagerList->Item(0);
        ASSERT_NE(ball, nullptr);
        auto* body = ball->sceneObject().getComponent<platform::Rigidbody2D>();
        const float side = c.left ? -1.0f : 1.0f;
        body->setPosition({c.left ? c.start.x : -c.start.x, c.start.y});
        body->setLinearVelocity({0, 0});
        platform::Ref<platform::SceneObject> object(&ball->sceneObject());
        auto* nudge = object->getComponent<Game::BallRestNudge>();
        float inmost = -c.start.x;
        int nudges = 0;
        for (int i = 0; i < 180 && object; ++i) { // three seconds, unless it drains first
            nudges = nudge->nudges();
            inmost = std::min(inmost, side * body->position().x);
            run.engine->runFrame();
        }
        EXPECT_LT(inmost, 10.0f) << "it rolled past the pivot at x = 10.5, off the lane";
        EXPECT_EQ(nudges, 0) << "no nudge needed";
        if (c.held) run.engine->queuePointer({0, platform::PointerPhase::Up, finger});
    }
}

} // namespace
