// A writer killed at random moments never leaves a torn saved game: after every SIGKILL the
// file decodes to a complete record, the old one or a newer one.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "data/GameDatas.h"
#include "data/SavedDatasFormat.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/TempDir.h"

using Game::GameDatas;
using Record = GameDatas::SavedDatas;

namespace {

// Every field follows from n, and the file size varies with it, so a mix of two writes or a
// short file cannot pass for a record.
Record recordFor(std::uint32_t n) {
    Record d;
    d.sessionCount = n;
    d.lastApplicationLaunchTime = n * 3u;
    d.lifetimeCollect = ~n;
    d.GDPRConsent = (n & 1) != 0;
    d.level = static_cast<std::int32_t>(n % 1000);
    d.coins = platform::BigInteger(n) << (32 * (n % 4));
    d.xp = -d.coins - 1;
    return d;
}

} // namespace

TEST(SaveCrashSafety, KilledWritersLeaveAWholeRecord) {
    corvel::test::TempDir dir;
    Record::setDirectory(dir.path());
    Record::LoadDatas(); // no file yet; allows writes from now on
    ASSERT_TRUE(Record::SaveDatas(recordFor(1)));

    std::mt19937 random(20240611);
    std::uint32_t newest = 1;
    int roundsWithProgress = 0;
    for (std::uint32_t round = 1; round <= 40; ++round) {
        const std::uint32_t base = round * 1000000u;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            for (std::uint32_t i = 1;; ++i) {
                Record::SaveDatas(recordFor(base + i));
                if (i == 1 && ::write(ready[1], "x", 1) != 1) ::_exit(1);
            }
        }
        ::close(ready[1]);
        char c = 0;
        bool started = ::read(ready[0], &c, 1) == 1; // the first save of this round is complete
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(started) << "round " << round << ": the writer died before its first save";

        auto bytes = platform::readFile(Record::path());
        ASSERT_TRUE(bytes) << "round " << round;
        std::string error;
        auto record = Game::SavedDatasFormat::decode(*bytes, &error);
        ASSERT_TRUE(record) << "round " << round << ": " << error;
        EXPECT_EQ(*record, recordFor(record->sessionCount)) << "round " << round << ": a mixed record";
        EXPECT_GT(record->sessionCount, base) << "round " << round << ": older than a completed save";
        EXPECT_GE(record->sessionCount, newest) << "round " << round;
        roundsWithProgress += record->sessionCount > base + 1 ? 1 : 0;
        newest = record->sessionCount;
    }
    EXPECT_GT(roundsWithProgress, 0) << "the kills should land among many writes";
}
