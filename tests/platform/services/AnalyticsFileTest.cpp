// The analytics queue file stays bounded however long the game runs: past its size it moves
// aside (the older part dropped) and a new file starts; every event is still counted in memory,
// which keeps only the latest events. Nothing planted at the file's name is written through or
// blocks, and a write cut short never leaves part of a line.
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "tests/support/ResourceLimit.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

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
    platform::LogCapture log;
    platform::Analytics analytics(dir.path());
    {
        auto full = corvel::test::ScopedResourceLimit::fileSize(0); // nothing can be appended
        for (int i = 0; i < 5; ++i)
            analytics.reportEvent("game_start");
    }
    EXPECT_EQ(analytics.count("game_start"), 5);
    EXPECT_EQ(log.count("Analytics - cannot append"), 1);
}

TEST(AnalyticsFile, AWriteCutByASizeLimitLeavesWholeLinesOnly) {
    corvel::test::TempDir dir;
    platform::Analytics analytics(dir.path());
    {
        auto limit = corvel::test::ScopedResourceLimit::fileSize(1000);
        for (int i = 0; i < 40; ++i)
            analytics.reportEvent("level_up", {{"value", i}, {"padding", std::string(40, 'p')}});
    }
    std::ifstream in(analytics.queueFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_LE(text.size(), 1000u);
    EXPECT_EQ(text.back(), '\n') << "no torn last line";
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(static_cast<long>(platform::Analytics::readQueue(analytics.queueFile()).size()), lines);
    // Once the limit is gone, the next line starts on a line of its own.
    analytics.reportEvent("level_up", {{"value", 40}});
    auto queue = platform::Analytics::readQueue(analytics.queueFile());
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.back().parameters["value"], 40);
}

TEST(AnalyticsFile, MemoryKeepsCountsAndTheLatestEventsOnly) {
    corvel::test::TempDir dir;
    platform::Analytics analytics(dir.path(), 4096);
    const int reported = 20 * static_cast<int>(platform::Analytics::RecentEvents);
    for (int i = 0; i < reported; ++i)
        analytics.reportEvent(i % 2 ? "level_up" : "number_of_loose", {{"value", i}});
    EXPECT_EQ(analytics.count("level_up"), reported / 2);
    EXPECT_EQ(analytics.count("number_of_loose"), reported / 2);
    EXPECT_EQ(analytics.count("game_start"), 0);
    ASSERT_EQ(analytics.events().size(), platform::Analytics::RecentEvents);
    EXPECT_EQ(analytics.events().back().parameters["value"], reported - 1);
    EXPECT_EQ(analytics.events().front().parameters["value"],
              reported - static_cast<int>(platform::Analytics::RecentEvents));
}

TEST(AnalyticsFile, WhatIsNoRegularFileAtItsNameIsMovedAsideWithoutBlocking) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& queue, const std::filesystem::path& victim)> plant;
    } cases[] = {
        {"a FIFO", [](auto& queue, auto&) { ASSERT_EQ(::mkfifo(queue.c_str(), 0600), 0); }},
        {"a link to another file",
         [](auto& queue, auto& victim) { std::filesystem::create_symlink(victim, queue); }},
        {"a directory", [](auto& queue, auto&) { std::filesystem::create_directory(queue); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        const auto queue = dir / "analytics.jsonl";
        const auto victim = dir / "victim";
        std::ofstream(victim) << "untouched\n";
        c.plant(queue, victim);
        platform::LogCapture log;
        // The old failure was an open that never returned: run it aside and, if it hangs,
        // release it by opening the FIFO's other end.
        auto reported = std::async(std::launch::async, [&] {
            platform::Analytics analytics(dir.path());
            analytics.reportEvent("game_start");
        });
        if (reported.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            const int reader = ::open(queue.c_str(), O_RDONLY | O_NONBLOCK);
            reported.wait();
            if (reader >= 0) ::close(reader);
            ADD_FAILURE() << "the report blocked";
        }
        EXPECT_TRUE(log.contains("is not a regular file"));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(queue)));
        EXPECT_EQ(platform::Analytics::readQueue(queue).size(), 1u);
        std::ifstream in(victim);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "untouched");
        EXPECT_FALSE(std::getline(in, line)) << "nothing appended through the link";
    }
}
