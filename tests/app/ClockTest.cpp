// The clock without a time-stamp answer: which checks start with and without network,
// failed checks, the quit time and utcTime. Answers from a real server are covered by
// the integration suite.
#include "tests/support/RemoteGameRun.h"

#include "app/ApplicationManager.h"

#include <gtest/gtest.h>

using corvel::test::RemoteGameRun;
using Game::ApplicationManager;

namespace {
// A loopback port nobody listens on: a started check fails at once.
platform::NetSettings refusedTimestampServer() {
    platform::NetSettings settings;
    settings.setHost("timestampHost", "127.0.0.1:9");
    return settings;
}
// Looked for in the log as a sign that a check was started: the connection is refused, so a
// started check ends with this message.
const char* kCheckFailed = "time-stamp request failed";
} // namespace

// Runs the same steps with and without network. Without it no check may start, which can only be
// seen as silence in the log.
TEST(Clock, ChecksStartAtStartUpAndResumeOnlyWithNetwork) {
    for (bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "reachable" : "unreachable");
        corvel::test::TempDir dir;
        RemoteGameRun run(dir.path(), refusedTimestampServer(), reachable);
        ASSERT_TRUE(run.startUp());
        // The wait returns whether the message came. With network it may take up to 5 seconds;
        // without, 0.2 seconds must pass with no message.
        ASSERT_EQ(run.runUntilRealtime([&] { return run.log.contains(kCheckFailed); }, reachable ? 5.0 : 0.2),
                  reachable);
        EXPECT_FALSE(ApplicationManager::utcInitialized);

        // Drops the start-up failure, so the next wait can only be met by a check that the resume
        // started.
        run.log.clear();
        run.engine->setApplicationPaused(true);
        run.engine->setApplicationPaused(false);
        // One report from the start-up and one from the resume, whether or not there is network.
        EXPECT_EQ(run.analytics().count("game_start"), 2);
        // Without a known clock a resume runs another launch check.
        EXPECT_EQ(run.runUntilRealtime([&] { return run.log.contains(kCheckFailed); }, reachable ? 5.0 : 0.2),
                  reachable);
    }
}

TEST(Clock, FailedLaunchCheckForgetsTheClockAndFailedResumeCheckChangesNothing) {
    corvel::test::TempDir dir;
    RemoteGameRun run(dir.path(), refusedTimestampServer(), false);
    ASSERT_TRUE(run.startUp());
    auto& app = *ApplicationManager::singleton();
    Game::GameDatas& data = ApplicationManager::datas();
    // Recognisable values planted by hand; the failed checks below must leave both 500 and 1000 as
    // they are.
    data.setLastApplicationLaunchTime(500);
    ApplicationManager::utcInitialized = true;
    ApplicationManager::utcLaunchTime = 1000;
    int updated = 0;
    auto subscription = ApplicationManager::onUTCTimeUpdated.subscribe([&] { ++updated; });

    // The resume check goes first because the failed launch check clears utcInitialized, and then
    // there would be no known clock left to keep.
    platform::RoutineHandle resume = app.startRoutine(app.CheckAppFocusTimes());
    ASSERT_TRUE(run.runUntilRealtime([&] { return !resume.isRunning(); }));
    EXPECT_TRUE(ApplicationManager::utcInitialized);
    EXPECT_EQ(data.lastApplicationLaunchTime(), 500u);
    EXPECT_EQ(updated, 0);

    platform::RoutineHandle launch = app.startRoutine(app.CheckAppLaunchTimes());
    ASSERT_TRUE(run.runUntilRealtime([&] { return !launch.isRunning(); }));
    EXPECT_FALSE(ApplicationManager::utcInitialized);
    // A failed launch check clears the flag but not the number, so utcLaunchTime means something
    // only while utcInitialized is true.
    EXPECT_EQ(ApplicationManager::utcLaunchTime, 1000u);
}

TEST(Clock, QuitTimeIsRecordedOnlyWithAKnownClock) {
    corvel::test::TempDir dir;
    RemoteGameRun run(dir.path(), platform::NetSettings{}, false);
    ASSERT_TRUE(run.startUp());
    Game::GameDatas& data = ApplicationManager::datas();
    // A marker: if it is still 123 after the first pause, nothing was recorded.
    data.setLastApplicationQuitTime(123);

    run.engine->setApplicationPaused(true);
    EXPECT_EQ(data.lastApplicationQuitTime(), 123u) << "pause before the clock is known";
    run.engine->setApplicationPaused(false);

    ApplicationManager::utcInitialized = true;
    ApplicationManager::utcLaunchTime = 1'700'000'000;
    // Going past 2.5 seconds makes truncation visible: 2.6 must add 2 to the launch time, where
    // rounding would add 3.
    run.runUntil([&] { return run.engine->time().realtimeSinceStartup > 2.5; }, 1000);
    const double elapsed = run.engine->time().realtimeSinceStartup;
    EXPECT_EQ(ApplicationManager::utcTime(), 1'700'000'000u + static_cast<uint32_t>(elapsed)) << "truncated";
    run.engine->setApplicationPaused(true);
    EXPECT_EQ(data.lastApplicationQuitTime(), ApplicationManager::utcTime());
    EXPECT_FALSE(data.dirty()) << "the pause saved it";
}
