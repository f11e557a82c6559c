// What a player achieved, on a real preference file: kept over a fresh store, old data without
// the keys reads as nothing cleared, and planted values stay in their range.
#include "data/LevelRecords.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Game::LevelRecords;

TEST(LevelRecords, EachPartOfTheBestIsKeptOverAFreshStore) {
    corvel::test::TempDir dir;
    {
        platform::PreferenceStore store(dir.path());
        LevelRecords records(store);
        EXPECT_FALSE(records.best("heart").cleared());
        EXPECT_TRUE(records.record("heart", {2, 4000, 70}));
        // Fewer stars and a lower score, but quicker: only the time is bettered.
        EXPECT_FALSE(records.record("heart", {1, 3500, 50}));
        EXPECT_TRUE(records.record("heart", {3, 4100, 65}));
        records.keepPicture(17, "ghost");
    }
    platform::PreferenceStore store(dir.path()); // written at each record, read afresh
    LevelRecords records(store);
    EXPECT_EQ(records.best("heart"), (LevelRecords::Best{3, 4100, 50}));
    EXPECT_FALSE(records.best("star").cleared());
    EXPECT_EQ(records.keptPicture(17), "ghost");
    EXPECT_EQ(records.keptPicture(18), std::nullopt) << "only the level it was drawn for";
}

TEST(LevelRecords, OldDataAndPlantedValues) {
    corvel::test::TempDir dir;
    // An install from before these keys: its own preferences only.
    std::ofstream(dir / platform::PreferenceStore::FileName)
        << R"({"muM46mbgv4674mblh353": {"int": 1}, "kb457hfj343jbj3535l2": {"int": 0},)"
        << R"( "bestStars.star": {"int": 99}, "bestScore.star": {"int": -5},)"
        << R"( "bestSeconds.star": {"float": -3.0}, "bestStars.tree": {"string": "3"},)"
        << R"( "streakExtraBall": {"int": 1}})";
    platform::LogCapture log;
    platform::PreferenceStore store(dir.path());
    LevelRecords records(store);
    EXPECT_FALSE(records.best("heart").cleared()) << "nothing cleared yet";
    EXPECT_FALSE(log.contains("LevelRecords")) << "missing keys are no fault";
    EXPECT_EQ(records.streakShownDay(), -1);
    EXPECT_EQ(records.best("star"), (LevelRecords::Best{3, 0, 0})) << "held in range";
    EXPECT_TRUE(log.contains("LevelRecords - the best of 'star' is out of range"));
    EXPECT_FALSE(records.best("tree").cleared()) << "a value of another type reads as none";
    EXPECT_TRUE(records.takeStreakBall());
    EXPECT_FALSE(records.takeStreakBall()) << "once per grant";
    records.markStreakShown(20'000);
    EXPECT_EQ(records.streakShownDay(), 20'000);
    EXPECT_TRUE(records.streakBallPending());
}

} // namespace
