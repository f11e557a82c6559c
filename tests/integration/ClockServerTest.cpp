// The clock checks against corvel-devserver's /timestamp.php over HTTPS with the test CA:
// the launch check's day arithmetic, the resume check, start-up and pause in a whole run,
// and answers that must not set the clock.
#include "tests/support/DevServerProcess.h"

#include "tests/support/RemoteGameRun.h"

#include "app/ApplicationManager.h"
#include "data/GameDatas.h"

#include <gtest/gtest.h>

using corvel::test::DevServerProcess;
using corvel::test::RemoteGameRun;
using Game::ApplicationManager;
using Game::TimeSpan;

namespace {

// Runs the application manager's launch and resume checks against a local server that answers with
// a chosen time. A test builds the server's options with answering(), points a game run at it
// through timestampSettings() and compares the player data and the manager's clock fields once a
// check has ended. Some tests seed those fields and start one check by hand; the others let the
// run start its own check and wait for it. The clock fields are static members of
// ApplicationManager, so they belong to the process and not to one run.
constexpr uint32_t kHour = 3600;
constexpr uint32_t kDay = 24 * kHour;
constexpr uint32_t k2025Jan1 = 1735689600;             // 2025-01-01 00:00 UTC
// 31 days of January, 28 of February and 14 of March make 73 whole days, hence the 74th day of the
// year.
constexpr uint32_t k2025Mar15 = k2025Jan1 + 73 * kDay; // day 74

// The certificate bundle is needed because the server's certificate is signed by the test CA. The
// 5 second time-out also sets how long the slow-drip case below has to wait.
platform::NetSettings timestampSettings(const DevServerProcess& server) {
    platform::NetSettings settings;
    settings.setHost("timestampHost", "127.0.0.1:" + std::to_string(server.httpsPort()));
    settings.caBundle = DevServerProcess::caBundle();
    settings.requestTimeoutSeconds = 5.0;
    return settings;
}

DevServerProcess::Options answering(uint32_t now, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--quiet", "--timestamp", std::to_string(now)};
    // Further arguments follow the time stamp, so a fault can be added to an otherwise normal
    // server: a time of 17 and no extras gives --quiet --timestamp 17.
    args.insert(args.end(), more.begin(), more.end());
    return {args, true};
}

// A started run with no automatic check (unreachable), then one check run by hand.
struct ClockRun {
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, and the run is constructed from the folder's path and the server's port, so both
    // exist before it and outlast it.
    corvel::test::TempDir dir;
    DevServerProcess server;
    RemoteGameRun run;
    explicit ClockRun(const DevServerProcess::Options& options, platform::NetSettings* settings = nullptr)
        : server(options), run(dir.path(), settings ? *settings : timestampSettings(server), false) {
        // An EXPECT and not an ASSERT, because the ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(run.startUp());
    }
    Game::GameDatas& data() { return ApplicationManager::datas(); }
    // Hands the routine to the manager and steps the game until its handle stops running, so the
    // caller can read the results on the next line.
    template <class R> void check(R routine) {
        platform::RoutineHandle handle = ApplicationManager::singleton()->startRoutine(std::move(routine));
        EXPECT_TRUE(run.runUntilRealtime([&] { return !handle.isRunning(); }));
    }
};

// One launch: the server's time, the four values stored by earlier launches, and what the check
// must make of them. Times are in seconds since 1970, and 0 stands for something that has not
// happened yet.
struct LaunchCase {
    const char* name;
    uint32_t now, lastLaunch, lastQuit, firstLaunch, consecutive;
    uint32_t expectedConsecutive;
    bool expectedNewDay;
    int64_t expectedSinceQuit, expectedSinceFirst;
};

// In "next day" the last launch was at 23:00 on day 73 and now is 10:00 on day 74, so 3 becomes 4;
// the quit at 23:30 lies 10.5 hours back. In "two days later" the gap is 74 - 72 = 2 and 6 falls
// back to 1. Across the year's end the count is expected to stay at 5 while the day still counts
// as new.
const LaunchCase kLaunchCases[] = {
    // 1970-01-01 is day 1, day 74 - 1 >= 2: the count starts again at 1.
    {"first launch", k2025Mar15 + 10 * kHour, 0, 0, 0, 0, 1, true, 0, 0},
    {"31 December then 1 January", k2025Jan1 + 9 * kHour, k2025Jan1 - 4 * kHour, k2025Jan1 - 3 * kHour,
     k2025Jan1 - 30 * kDay, 5, 5, true, 12 * kHour, 30 * kDay + 9 * kHour},
    {"next day", k2025Mar15 + 10 * kHour, k2025Mar15 - kHour, k2025Mar15 - kHour / 2, k2025Jan1, 3, 4, true,
     10 * kHour + kHour / 2, 73 * kDay + 10 * kHour},
    {"same day twice", k2025Mar15 + 10 * kHour, k2025Mar15 + 8 * kHour, k2025Mar15 + 9 * kHour, k2025Jan1, 4,
     4, false, kHour, 73 * kDay + 10 * kHour},
    {"two days later", k2025Mar15 + 10 * kHour, k2025Mar15 - 2 * kDay, k2025Mar15 - 2 * kDay, k2025Jan1, 6, 1,
     true, 2 * kDay + 10 * kHour, 73 * kDay + 10 * kHour},
};

} // namespace

TEST(ClockServer, LaunchCheckDayArithmetic) {
    for (const LaunchCase& c : kLaunchCases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, server and run, so nothing saved by one case is loaded by
        // the next.
        ClockRun clock(answering(c.now));
        Game::GameDatas& data = clock.data();
        // Seeded between start-up and check: the check works from these values and then overwrites
        // the last launch time with the server's.
        data.setLastApplicationLaunchTime(c.lastLaunch);
        data.setLastApplicationQuitTime(c.lastQuit);
        data.setFirstApplicationLaunchTime(c.firstLaunch);
        data.setConsecutiveDaysLaunches(c.consecutive);

        clock.check(ApplicationManager::singleton()->CheckAppLaunchTimes());
        EXPECT_TRUE(ApplicationManager::utcInitialized);
        EXPECT_EQ(ApplicationManager::utcLaunchTime, c.now);
        EXPECT_EQ(data.consecutiveDaysLaunches(), c.expectedConsecutive);
        EXPECT_EQ(ApplicationManager::newDay, c.expectedNewDay);
        // With no quit on record the launch check reports a span of 0, not the whole time since
        // 1970.
        EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit, TimeSpan(c.expectedSinceQuit));
        EXPECT_EQ(ApplicationManager::timeSinceFirstLaunch, TimeSpan(c.expectedSinceFirst));
        // A first launch time that is already stored is kept; only 0 is replaced by the server's
        // time.
        EXPECT_EQ(data.firstApplicationLaunchTime(), c.firstLaunch ? c.firstLaunch : c.now);
        EXPECT_EQ(data.lastApplicationLaunchTime(), c.now) << "the next launch counts its day from this one";
    }
}

// Whole launches on one data folder, each on its own day as the server tells it, each ending
// with a quit that saves: the count of days in a row and the new day that the daily streak reads.
TEST(ClockServer, DaysInARowOverLaunchesOnSuccessiveDays) {
    struct Launch {
        const char* name;
        uint32_t now;
        uint32_t daysInARow;
        bool newDay;
    };
    // Calendar days count, not spans of 24 hours: from 20:00 on day 75 to 01:00 on day 76 is only
    // 5 hours, yet the count goes from 2 to 3. The last launch is on day 78, two days after day
    // 76, and starts again at 1.
    const Launch launches[] = {
        {"first launch", k2025Mar15 + 10 * kHour, 1, true},
        {"next day", k2025Mar15 + kDay + 8 * kHour, 2, true},
        {"the same day again", k2025Mar15 + kDay + 20 * kHour, 2, false},
        {"the day after", k2025Mar15 + 2 * kDay + kHour, 3, true},
        {"a day missed", k2025Mar15 + 4 * kDay + kHour, 1, true},
    };
    // Created outside the loop, so each launch loads what the one before it saved.
    corvel::test::TempDir dir;
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.name);
        DevServerProcess server(answering(l.now));
        RemoteGameRun run(dir.path(), timestampSettings(server), true);
        ASSERT_TRUE(run.startUp());
        // The run starts the launch check itself, so there is no handle to wait on; the flag tells
        // when the server's time has been taken over.
        ASSERT_TRUE(run.runUntilRealtime([] { return ApplicationManager::utcInitialized; }));
        EXPECT_EQ(ApplicationManager::datas().consecutiveDaysLaunches(), l.daysInARow);
        EXPECT_EQ(ApplicationManager::newDay, l.newDay);
        run.engine->shutdown(); // the quit records its time and saves
    }
}

TEST(ClockServer, ResumeCheckRecordsTheLaunchAndRaisesTheUpdate) {
    const uint32_t now = k2025Mar15 + 10 * kHour;
    // A quit one hour earlier falls on the same day; 0 means that no quit was recorded.
    for (uint32_t lastQuit : {now - kHour, 0u}) {
        SCOPED_TRACE(lastQuit);
        ClockRun clock(answering(now));
        clock.data().setLastApplicationQuitTime(lastQuit);
        // No launch check has run here, so its result is set by hand. A launch time one day old
        // differs from the server's answer, which would show if the resume check replaced it.
        ApplicationManager::utcInitialized = true;
        ApplicationManager::utcLaunchTime = now - kDay;
        int updated = 0;
        auto subscription = ApplicationManager::onUTCTimeUpdated.subscribe([&] { ++updated; });

        clock.check(ApplicationManager::singleton()->CheckAppFocusTimes());
        EXPECT_EQ(updated, 1);
        EXPECT_EQ(clock.data().lastApplicationLaunchTime(), now);
        // Unlike the launch check, the resume check does not treat 0 specially: the span is then
        // the full time since 1970.
        EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit, TimeSpan(now - lastQuit));
        EXPECT_EQ(ApplicationManager::newDay, lastQuit == 0) << "1970-01-01 is another day";
        EXPECT_EQ(ApplicationManager::utcLaunchTime, now - kDay) << "utcTime keeps counting from the launch";
    }
}

TEST(ClockServer, StartUpPauseAndResumeInAWholeRun) {
    const uint32_t now = k2025Mar15;
    corvel::test::TempDir dir;
    DevServerProcess server(answering(now));
    RemoteGameRun run(dir.path(), timestampSettings(server), true);
    ASSERT_TRUE(run.startUp());
    ASSERT_TRUE(run.runUntilRealtime([] { return ApplicationManager::utcInitialized; }));
    EXPECT_EQ(ApplicationManager::utcLaunchTime, now);
    EXPECT_EQ(ApplicationManager::datas().firstApplicationLaunchTime(), now);

    run.engine->setApplicationPaused(true);
    // A pause is recorded as a quit, stamped with the clock that was set from the server.
    EXPECT_EQ(ApplicationManager::datas().lastApplicationQuitTime(), ApplicationManager::utcTime());
    // Counting starts between pause and resume, so nothing from the launch check is included.
    int updated = 0;
    auto subscription = ApplicationManager::onUTCTimeUpdated.subscribe([&] { ++updated; });
    run.engine->setApplicationPaused(false);
    ASSERT_TRUE(run.runUntilRealtime([&] { return updated == 1; })) << "the resume check ran";
    // The server repeats one fixed time, so the launch check had stored the same value already.
    // The event counted above is what proves that the resume check ran.
    EXPECT_EQ(ApplicationManager::datas().lastApplicationLaunchTime(), now);
}

TEST(ClockServer, AnswersThatMustNotSetTheClock) {
    // Two kinds of failure are told apart. When the request itself fails (error status, refused
    // certificate, cut body, time-out) the clock loses its initialized state. When the request
    // succeeds but its answer is no usable time, the flag stays as it was. In both kinds the
    // stored times and the count remain untouched.
    struct Case {
        const char* name;
        std::vector<std::string> fault;
        bool trustTestCa;
        bool expectedInitialized;  // utcInitialized was true before the check
        // The default is a good time, so in the cases that use it only the fault or the
        // certificate can cause the refusal. The last two cases have no fault but a time out of
        // range: 17 seconds after 1970, and the first second of 2100.
        uint32_t now = k2025Mar15; // what the server answers
    } cases[] = {
        {"error status", {"--fault", "http500"}, true, false},
        {"certificate of an unknown authority", {}, false, false},
        {"body that is not a number", {"--fault", "not-json", "--fault-path", "/timestamp.php"}, true, true},
        {"200 whose body ends early", {"--fault", "cut", "--fault-path", "/timestamp.php"}, true, false},
        {"a drip that times out",
         {"--fault", "drip", "--drip-rate", "1", "--fault-path", "/timestamp.php"},
         true,
         false},
        {"time before 2020", {}, true, true, 17},
        {"time after 2099", {}, true, true, 4102444800u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        DevServerProcess server(answering(c.now, c.fault));
        platform::NetSettings settings = timestampSettings(server);
        // Without the test CA the client has no reason to accept the server's certificate.
        if (!c.trustTestCa) settings.caBundle.clear();
        RemoteGameRun run(dir.path(), settings, false);
        ASSERT_TRUE(run.startUp());
        Game::GameDatas& data = ApplicationManager::datas();
        // Marker values: 3 days and a launch time of 77 match nothing the server sends, so a write
        // by the check would be noticed.
        data.setConsecutiveDaysLaunches(3);
        ApplicationManager::utcInitialized = true;
        ApplicationManager::utcLaunchTime = 77;

        platform::RoutineHandle handle = ApplicationManager::singleton()->startRoutine(
            ApplicationManager::singleton()->CheckAppLaunchTimes());
        // Past the request's own 5 s time-out, which the drip runs into.
        ASSERT_TRUE(run.runUntilRealtime([&] { return !handle.isRunning(); }, 15.0));
        EXPECT_EQ(ApplicationManager::utcInitialized, c.expectedInitialized);
        EXPECT_EQ(ApplicationManager::utcLaunchTime, 77u);
        EXPECT_EQ(data.firstApplicationLaunchTime(), 0u);
        EXPECT_EQ(data.consecutiveDaysLaunches(), 3u);
    }
}
