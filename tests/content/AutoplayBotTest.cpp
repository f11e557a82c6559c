// The autoplay bot plays like a quick human: it reacts to a ball no sooner than six frames
// after the ball came where a flipper can meet it, and it holds both flippers at once when
// two balls need them, each with its own finger through the touch input.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"

#include "gameplay/DamagerList.h"
#include "gameplay/Flipper.h"
#include "platform/physics/Rigidbody2D.h"
#include "shared/GameAssets.h"

#include <gtest/gtest.h>

namespace {

struct BotRun {
    corvel::test::GameRun run{false};
    Game::Flipper* left = nullptr;
    Game::Flipper* right = nullptr;

    BotRun() {
        run.data->autoplay = true;
        run.engine->loadScene(0);
        EXPECT_TRUE(corvel::test::MainSceneDriver{run}.waitForPlay());
        left = run.engine->find("Left Flipper")->getComponent<Game::Flipper>();
        right = run.engine->find("Right Flipper")->getComponent<Game::Flipper>();
    }
    // A ball still, just above the middle of a resting flipper's arm.
    void placeOverFlipper(platform::Rigidbody2D& body, bool onLeft) {
        body.setPosition({onLeft ? -6.0f : 6.0f, -30.6f});
        body.setLinearVelocity({0, 0});
    }
    platform::Rigidbody2D& firstBall() {
        return *run.data->damagerList->Item(0)->sceneObject().getComponent<platform::Rigidbody2D>();
    }
};

TEST(AutoplayBot, ReactsNoSoonerThanSixFramesAfterTheBallArrives) {
    for (bool onLeft : {true, false}) {
        SCOPED_TRACE(onLeft ? "left" : "right");
        BotRun bot;
        Game::Flipper* flipper = onLeft ? bot.left : bot.right;
        // Out of reach of both flippers first, so that neither is held.
        bot.firstBall().setPosition({0, 20});
        ASSERT_TRUE(bot.run.runUntil([&] { return !bot.left->trigger() && !bot.right->trigger(); }, 120));
        bot.run.engine->runFrame();
        bot.placeOverFlipper(bot.firstBall(), onLeft);
        int frames = 0;
        while (!flipper->trigger() && frames < 60) {
            bot.run.engine->runFrame();
            ++frames;
        }
        EXPECT_TRUE(flipper->trigger()) << "it reacts";
        EXPECT_GE(frames, 6) << "not before a human could";
        EXPECT_LE(frames, 9);
    }
}

TEST(AutoplayBot, HoldsBothFlippersWhenTwoBallsNeedThem) {
    BotRun bot;
    const auto* assets = bot.run.engine->service<Game::GameAssets>();
    ASSERT_TRUE(assets && assets->ballTemplate);
    platform::SceneObject& second = bot.run.engine->instantiate(*assets->ballTemplate, {0, 20, 0});
    bot.placeOverFlipper(bot.firstBall(), true);
    bot.placeOverFlipper(*second.getComponent<platform::Rigidbody2D>(), false);
    EXPECT_TRUE(bot.run.runUntil([&] { return bot.left->trigger() && bot.right->trigger(); }, 20))
        << "two thumbs, one on each half";
}

} // namespace
