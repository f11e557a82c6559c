// The autoplay bots. The aimed one plays like a quick human: it reacts to a ball no sooner
// than six frames after the ball came where a flipper can meet it, and it holds both
// flippers at once when two balls need them, each with its own finger through the touch
// input. The masher alternates the flippers blindly; the idle one touches neither. Which one
// plays is the optional word after --autoplay.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"
#include "tests/support/RunOptionsParse.h"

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

    explicit BotRun(content::BotKind kind = content::BotKind::Aimed) {
        run.data->autoplay = true;
        run.data->bot = kind;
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

// Which flippers are raised, frame by frame, as "L", "R", "LR" or "".
std::string raised(const BotRun& bot) {
    return std::string(bot.left->trigger() ? "L" : "") + (bot.right->trigger() ? "R" : "");
}

TEST(AutoplayBot, TheMasherAlternatesTheFlippersBlindlyAndTheIdleBotTouchesNone) {
    // The masher, with the ball far from both flippers: it presses all the same, one half at
    // a time, switching every 170 ms (about 10 frames).
    BotRun masher(content::BotKind::Masher);
    auto holdTheBallAway = [&] {
        masher.firstBall().setPosition({0, 20});
        masher.firstBall().setLinearVelocity({0, 0});
        return !raised(masher).empty();
    };
    ASSERT_TRUE(masher.run.runUntil(holdTheBallAway, 30)) << "it starts at once";
    std::vector<std::string> seen{raised(masher)};
    for (int frame = 0; frame < 120; ++frame) {
        holdTheBallAway();
        masher.run.engine->runFrame();
        if (seen.back() != raised(masher)) seen.push_back(raised(masher));
    }
    ASSERT_GE(seen.size(), 8u) << "about 11 switches in two seconds";
    EXPECT_LE(seen.size(), 14u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen[i] == "L" || seen[i] == "R") << "one half at a time, never none: " << seen[i];
        if (i > 0) {
            EXPECT_NE(seen[i], seen[i - 1]);
        }
    }

    // The idle bot, with a ball resting just over each flipper: neither moves.
    BotRun idle(content::BotKind::Idle);
    const auto* assets = idle.run.engine->service<Game::GameAssets>();
    ASSERT_TRUE(assets && assets->ballTemplate);
    platform::SceneObject& second = idle.run.engine->instantiate(*assets->ballTemplate, {0, 20, 0});
    idle.placeOverFlipper(idle.firstBall(), true);
    idle.placeOverFlipper(*second.getComponent<platform::Rigidbody2D>(), false);
    EXPECT_FALSE(idle.run.runUntil([&] { return idle.left->trigger() || idle.right->trigger(); }, 60));
}

TEST(AutoplayBot, TheAutoplayFlagTakesAnOptionalKind) {
    using content::BotKind;
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool autoplay;
        BotKind bot;
        bool quiet;
    };
    const Case cases[] = {
        {{"--autoplay"}, true, true, BotKind::Aimed, false},
        {{"--autoplay", "aimed"}, true, true, BotKind::Aimed, false},
        {{"--autoplay", "masher"}, true, true, BotKind::Masher, false},
        {{"--autoplay", "idle", "--quiet"}, true, true, BotKind::Idle, true},
        // The next option is not taken for a kind.
        {{"--autoplay", "--quiet"}, true, true, BotKind::Aimed, true},
        {{"--quiet", "--autoplay"}, true, true, BotKind::Aimed, true},
        {{"--autoplay", "blind"}, false, true, BotKind::Aimed, false},
        {{"--autoplay", "Masher"}, false, true, BotKind::Aimed, false},
        {{}, true, false, BotKind::Aimed, false},
    };
    for (const Case& c : cases) {
        content::RunOptions options;
        std::string error;
        SCOPED_TRACE(testing::PrintToString(c.args));
        ASSERT_EQ(corvel::test::parseRunWords(c.args, options, error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find("aimed, masher or idle"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(options.autoplay, c.autoplay);
        EXPECT_EQ(options.bot, c.bot);
        EXPECT_EQ(options.quiet, c.quiet);
    }
}

} // namespace
