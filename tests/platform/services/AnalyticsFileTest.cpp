// The analytics queue file stays bounded however long the game runs: past its size it moves
// aside (the older part dropped) and a new file starts; every event is still counted in memory.
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "tests/support/TempDir.h"

#include <fstream>

#include <gtest/gtest.h>

TEST(AnalyticsFile, TheQueueFileIsRotatedAtItsSize) {
    corvel::test::TempDir dir;
    constexpr std::uintmax_t limit = 4096;
    // A file left by earlier runs already over the limit.
    {
        std::ofstream old(dir / "analytics.jsonl");
        old << std::string(2 * limit, 'o') << '\n';
    }
    platform::Analytics analytics(dir.path(), limit);
    for (int i = 0; i < 2000; ++i)
        analytics.reportEvent("level_up", {{"value", i}});
    EXPECT_EQ(analytics.count("level_up"), 2000);
    EXPECT_LE(std::filesystem::file_size(analytics.queueFile()), limit);
    EXPECT_LE(std::filesystem::file_size(analytics.rotatedFile()), limit);
    auto newest = platform::Analytics::readQueue(analytics.queueFile());
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back().parameters["value"], 1999) << "the newest events are kept";
    auto older = platform::Analytics::readQueue(analytics.rotatedFile());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(older.back().parameters["value"].get<int>() + 1, newest.front().parameters["value"].get<int>());
}

TEST(AnalyticsFile, AWriteThatFailsIsLoggedOnceAndTheRunGoesOn) {
    corvel::test::TempDir dir;
    std::filesystem::create_directory(dir / "analytics.jsonl"); // nothing can be appended there
    platform::LogCapture log;
    platform::Analytics analytics(dir.path());
    for (int i = 0; i < 5; ++i)
        analytics.reportEvent("game_start");
    EXPECT_EQ(analytics.count("game_start"), 5);
    EXPECT_EQ(log.count("Analytics - cannot append"), 1);
}
