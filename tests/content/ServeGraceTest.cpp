// The fair start in a whole game run: a served ball that drains within the serve's grace is
// served again without a loss; once the grace is over, the drain loses the level, once.
#include "tests/support/GameRun.h"

#include "gameplay/DamagerList.h"
#include "gameplay/Level.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Analytics.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"

#include <gtest/gtest.h>

namespace {

struct Served {
    corvel::test::GameRun run;
    platform::Analytics* analytics = nullptr;
    Game::Level* level = nullptr;

    Served() {
        EXPECT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }, 900));
        analytics = run.engine->service<platform::Analytics>();
        level = run.engine->find("Game State")->getComponent<Game::Level>();
    }
    int losses() const { return analytics->count("number_of_loose"); }
    platform::Rigidbody2D* ball() {
        Game::Damager* d = run.data->damagerList->Item(0);
        return d ? d->sceneObject().getComponent<platform::Rigidbody2D>() : nullptr;
    }
    // Puts the ball in play straight into the drain, as a missed ball would fall.
    void drainTheBall() {
        platform::Rigidbody2D* body = ball();
        ASSERT_NE(body, nullptr);
        drain(*body);
    }
    // Every ball in play, the extra balls broken blocks released included.
    void drainEveryBall() {
        for (int i = 0; i < run.data->damagerList->count(); ++i)
            if (Game::Damager* d = run.data->damagerList->Item(i))
                drain(*d->sceneObject().getComponent<platform::Rigidbody2D>());
    }
    static void drain(platform::Rigidbody2D& body) {
        body.setPosition({0, -40});
        body.setLinearVelocity({0, -10});
    }
};

TEST(ServeGrace, TheGraceComesFromTheGameSettingsAndShowsOnTheDrain) {
    Served s;
    EXPECT_EQ(s.run.data->config->game.serveGraceSeconds, 8.0f);
    EXPECT_EQ(s.level->m_serveGraceSeconds, 8.0f);
    EXPECT_TRUE(s.level->InServeGrace());
    ASSERT_NE(s.run.engine->find("Serve Grace Glow"), nullptr);
}

TEST(ServeGrace, ADrainWithinTheGraceServesAgainAndAfterItTheLossIsDeclaredOnce) {
    Served s;
    ASSERT_EQ(s.run.data->damagerList->count(), 1);
    // Three drains in the first seconds: each ball is served again, none loses.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(s.level->InServeGrace());
        platform::Rigidbody2D* before = s.ball();
        s.drainTheBall();
        ASSERT_TRUE(s.run.runUntil([&] { return s.ball() && s.ball() != before; }, 30));
        EXPECT_EQ(s.losses(), 0);
        EXPECT_EQ(s.run.data->damagerList->count(), 1);
        EXPECT_GT(s.ball()->position().y, 20.0f) << "served again from above the picture";
    }
    EXPECT_TRUE(s.run.log.contains("served again"));

    // The grace runs from the serve, not from each save: it ends however often it saved.
    ASSERT_TRUE(s.run.runUntil([&] { return !s.level->InServeGrace(); }, 600));
    EXPECT_LT(s.run.time(), 12.0);
    s.drainEveryBall(); // those that did not drain by themselves in the meantime
    ASSERT_TRUE(s.run.runUntil([&] { return s.losses() > 0; }, 30));
    s.run.runUntil([] { return false; }, 60);
    EXPECT_EQ(s.losses(), 1);
    EXPECT_EQ(s.run.data->damagerList->count(), 0) << "no ball is served after the grace";
}

} // namespace
