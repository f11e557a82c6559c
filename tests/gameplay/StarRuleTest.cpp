// The rating of a cleared level: stars from its time against the picture's par and its losses,
// and the score's bonuses, as one table each.
#include "gameplay/StarRule.h"

#include <gtest/gtest.h>

namespace {

using Game::StarRule;

TEST(StarRule, StarsFromTimeAndLosses) {
    StarRule rule;
    rule.parBaseSeconds = 30; // par = 30 s + 0.1 s a block: 60 s for 300 blocks
    ASSERT_FLOAT_EQ(rule.ParSeconds(300), 60);
    struct Case {
        float seconds;
        int losses;
        int stars;
    };
    const Case cases[] = {
        {45, 0, 3},    {60, 0, 3},               // within par, no loss
        {60.5f, 0, 2}, {45, 1, 2},               // a little over par, or one loss
        {120, 1, 2},   {120.5f, 1, 1},           // twice the par is the edge of two stars
        {45, 2, 1},    {500, 0, 1},    {0, 9, 1} // a cleared level has at least one star
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.losses) + " losses");
        EXPECT_EQ(rule.Stars({c.seconds, c.losses, 300, 3000}), c.stars);
    }
}

TEST(StarRule, TheScoreAddsTheUnusedParAndTheNoLossBonus) {
    StarRule rule;
    rule.parBaseSeconds = 30; // 60 s for 300 blocks
    struct Case {
        float seconds;
        int losses;
        std::int32_t points, score;
    };
    const Case cases[] = {
        {30, 0, 3000, 3000 + 1500 + 750}, // half the par unused, no loss
        {30, 1, 3000, 3000 + 1500},       // a loss takes the no-loss bonus
        {60, 1, 3000, 3000},              // at par: the points alone
        {200, 2, 3000, 3000},             // late never takes points away
        {0, 0, 0, 0},
        {30, 0, -50, 0}, // nothing below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.losses) + " losses");
        EXPECT_EQ(rule.Score({c.seconds, c.losses, 300, c.points}), c.score);
    }
    EXPECT_EQ(rule.Score({0, 0, 300, 2'000'000'000}), 2'147'483'647) << "held at the integer's top";
}

} // namespace
