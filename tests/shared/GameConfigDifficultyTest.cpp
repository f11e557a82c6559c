// The difficulty by level of GameConfig.json: entries are read in level order (one without
// a level number is left out with a warning), and a level between two authored ones plays with the
// values in between; before the first and past the last, with the nearest one's.
#include "platform/core/Log.h"
#include "shared/GameConfig.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::shared_ptr<Game::GameConfig> loadGame(const corvel::test::TempDir& dir, const std::string& game) {
    std::ofstream(dir / "GameConfig.json") << R"({"game":)" + game + "}";
    return Game::GameConfig::load(dir / "GameConfig.json", dir.path());
}

} // namespace

TEST(GameConfigDifficulty, LevelsBetweenAuthoredOnesTakeTheValuesInBetween) {
    corvel::test::TempDir dir;
    platform::LogCapture log;
    // Out of order, and two entries without a level number.
    auto config = loadGame(dir, R"({"difficulty":[
        {"level": 11, "extraBallChanceStart": 0, "extraBallChanceEnd": 20, "maxBalls": 3, "gravity": -30},
        {"maxBalls": 99}, {"level": "two", "maxBalls": 99},
        {"level": 1, "extraBallChanceStart": 10, "extraBallChanceEnd": 40, "maxBalls": 8, "gravity": -20}]})");
    ASSERT_EQ(config->game.difficulty.size(), 2u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "without a level"));
    const struct {
        int level;
        float start, end;
        int maxBalls;
        float gravity;
    } cases[] = {
        {-3, 10, 40, 8, -20}, {1, 10, 40, 8, -20}, {6, 5, 30, 6, -25},
        {9, 2, 24, 4, -28},   {11, 0, 20, 3, -30}, {500, 0, 20, 3, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const Game::LevelDifficulty d = config->game.difficultyAt(c.level);
        EXPECT_EQ(d.level, c.level);
        EXPECT_FLOAT_EQ(d.extraBallChanceStart, c.start);
        EXPECT_FLOAT_EQ(d.extraBallChanceEnd, c.end);
        EXPECT_EQ(d.maxBalls, c.maxBalls) << "rounded to the nearest whole ball";
        EXPECT_FLOAT_EQ(d.gravity, c.gravity);
    }

    corvel::test::TempDir none;
    const Game::LevelDifficulty defaults = loadGame(none, "{}")->game.difficultyAt(4);
    EXPECT_EQ(defaults.maxBalls, Game::LevelDifficulty{}.maxBalls) << "none authored: the defaults";
    EXPECT_FLOAT_EQ(defaults.gravity, Game::LevelDifficulty{}.gravity);
}
