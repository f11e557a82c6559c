// The real game, headless, with the autoplay bot: blocks break, the score rises, and the
// same seed plays the same game.
#include "tests/support/GameRun.h"

#include "gameplay/DamagerList.h"
#include "gameplay/GameState.h"
#include "platform/services/Analytics.h"
#include "shared/IntVariable.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int score = 0;
    int broken = 0;
    int balls = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome play(bool autoplay, int frames) {
    corvel::test::GameRun run(false);
    run.data->autoplay = autoplay;
    run.engine->loadScene(0);
    EXPECT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    Outcome o;
    int last = 0;
    run.data->score->onValueChanged.add([&](int32_t v) {
        if (v > last) o.broken += v - last;
        last = v;
    });
    for (int i = 0; i < frames; ++i)
        run.engine->runFrame();
    o.score = run.data->score->runtimeValue;
    o.balls = run.data->damagerList->count();
    return o;
}

TEST(Autoplay, TheBotBreaksBlocksAndTheSameSeedPlaysTheSameGame) {
    const Outcome first = play(true, 1800); // 30 s of game time
    EXPECT_GE(first.broken, 3);
    EXPECT_GT(first.score, 0);
    EXPECT_GE(first.balls, 1) << "the bot keeps a ball in play";
    EXPECT_EQ(play(true, 1800), first);
}

TEST(Autoplay, TheSameSeedPlaysTheSameGameThroughWinsAndTheirPopups) {
    // Four minutes of game time: levels won, their popups shown a second later and pressed.
    auto playOn = [] {
        corvel::test::GameRun run;
        run.data->autoplay = true;
        std::vector<std::int32_t> scores; // each win's rated score
        run.data->shownScore->onValueChanged.add([&](std::int32_t v) {
            if (Game::GameState::instance() &&
                Game::GameState::instance()->state == Game::GameState::State::Win)
                scores.push_back(v);
        });
        for (int i = 0; i < 14400; ++i)
            run.engine->runFrame();
        scores.push_back(run.data->level->runtimeValue);
        scores.push_back(run.data->score->runtimeValue);
        return scores;
    };
    const std::vector<std::int32_t> first = playOn();
    ASSERT_GE(first.size(), 3u) << "a level was won";
    EXPECT_EQ(playOn(), first);
}

TEST(Autoplay, WithoutTheBotTheBallDrainsAndTheLossIsDeclaredOnce) {
    corvel::test::GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    auto* analytics = run.engine->service<platform::Analytics>();
    // The serve's grace serves a drained ball again for its first seconds: the loss comes later.
    ASSERT_TRUE(run.runUntil([&] { return analytics->count("number_of_loose") > 0; }, 3600));
    run.runUntil([] { return false; }, 120);
    EXPECT_EQ(analytics->count("number_of_loose"), 1);
    EXPECT_EQ(run.data->damagerList->count(), 0) << "the drain removed the ball";
}

} // namespace
