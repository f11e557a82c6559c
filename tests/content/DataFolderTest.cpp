// A data folder named with --data-dir that cannot be made or written to stops the game before
// it starts, as a usage error that says why; one that can is made and used.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, AnUnusableDataDirIsAUsageErrorWithItsReason) {
    corvel::test::TempDir dir;
    std::ofstream(dir / "a-file") << "x";
    struct Case {
        fs::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {"/proc", ""},                       // a folder nobody may write to
        {"/proc/corvel-data", ""},           // one that cannot be made
        {dir / "a-file", "Not a directory"}, // a file in the way
        {dir / "a-file" / "data", ""},       // a file where a parent should be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const int status =
            corvel::test::runProcess({(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                      "--frames", "5", "--data-dir", c.folder.string()},
                                     dir / "out.txt", dir / "err.txt");
        EXPECT_EQ(status, 2);
        const std::string err = corvel::test::fileText(dir / "err.txt");
        EXPECT_EQ(err.rfind("corvel-yard: --data-dir: cannot use \"" + c.folder.string() + "\": ", 0), 0u)
            << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
    const fs::path fresh = dir / "new" / "data";
    EXPECT_EQ(corvel::test::runProcess({(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                        "--frames", "5", "--data-dir", fresh.string()},
                                       dir / "out.txt", dir / "err.txt"),
              0)
        << corvel::test::fileText(dir / "err.txt");
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_FALSE(fs::exists(fresh / ".corvel-write-check")) << "the write check leaves nothing behind";
}

// The player's folder is for real play in a window: a bot's run or a headless one without
// --data-dir keeps its data in a fresh folder of its own, gone at the end, and never touches
// the player's (the platform's preference path, under XDG_DATA_HOME here).
TEST(DataFolder, BotAndHeadlessRunsNeverTouchThePlayersFolder) {
    corvel::test::TempDir dir;
    const fs::path home = dir / "data-home";
    fs::create_directories(home);
    const std::vector<std::vector<std::string>> runs{{"--headless", "--frames", "300"},
                                                     {"--headless", "--autoplay", "--frames", "300"}};
    for (const auto& flags : runs) {
        SCOPED_TRACE(flags[1]);
        std::vector<std::string> args{(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        corvel::test::ChildProcess game(
            args,
            corvel::test::ProcessOptions().set("XDG_DATA_HOME", home.string()).outputTo(dir / "log.txt"));
        ASSERT_EQ(game.waitForExit(), 0) << corvel::test::fileText(dir / "log.txt");
        const std::string log = corvel::test::fileText(dir / "log.txt");
        const auto at = log.find(", data in ");
        ASSERT_NE(at, std::string::npos) << log;
        const std::string folder = log.substr(at + 10, log.find(' ', at + 10) - at - 10);
        EXPECT_NE(log.find(folder + " (a fresh folder, removed at the end)"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(folder)) << "removed at the end: " << folder;
        EXPECT_TRUE(fs::is_empty(home)) << "nothing in the player's folder";
    }
}

} // namespace
