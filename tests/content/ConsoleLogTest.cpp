// What the game's console shows: the real executable, headless with the autoplay bot for a
// few seconds of play (so balls meet walls, flippers and blocks), its standard error read.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Starts the real corvel-yard executable as a child process and judges a run by its exit status
// and by the text it wrote. consoleOf returns the standard error of a 900-frame bot run, and the
// first test compares that text under four sets of flags. The demo test makes a longer run of its
// own and reads standard output instead, where the win count and the picture's path are printed.
std::string consoleOf(const std::vector<std::string>& flags) {
    corvel::test::TempDir dir;
    std::vector<std::string> args{(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(),
                                  "--headless",
                                  "--autoplay",
                                  "--frames",
                                  "900",
                                  "--data-dir",
                                  (dir / "data").string()};
    // The case's flags follow the fixed ones in the order given, so the last case sends --verbose
    // before --quiet.
    args.insert(args.end(), flags.begin(), flags.end());
    // A fatal ASSERT cannot be used in a function that returns a value, so a bad exit status is
    // recorded here and the text is still returned.
    EXPECT_EQ(corvel::test::runProcess(args, dir / "out.txt", dir / "err.txt"), 0);
    std::ifstream in(dir / "err.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ConsoleLog, ContactsAreDebugLinesAndQuietIsQuietFromTheFirstLine) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        bool info, contacts, warningsOnly;
    };
    const Case cases[] = {
        {"default", {}, true, false, false},
        {"--verbose", {"--verbose"}, true, true, false},
        {"--quiet", {"--quiet"}, false, false, true},
        {"--quiet wins over --verbose", {"--verbose", "--quiet"}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string console = consoleOf(c.flags);
        EXPECT_EQ(console.find("[info]") != std::string::npos, c.info);
        // Matches a line such as "[debug] 12.345 BallScript - contact with ...". Where false is
        // expected, other debug lines would not fail the check.
        EXPECT_EQ(std::regex_search(console,
                                    std::regex(R"(\[debug\] [0-9]+\.[0-9]{3} BallScript - contact with )")),
                  c.contacts);
        // With rfind at position 0 each line is tested for its prefix only. A run that prints
        // nothing passes, as the loop then has no line to test.
        if (c.warningsOnly) {
            std::istringstream lines(console);
            for (std::string line; std::getline(lines, line);)
                EXPECT_TRUE(line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) << line;
        }
    }
}

// The README's demo: the bot wins the first level (or more) in its four minutes of game time, in a
// data folder of its own, and the run names the picture taken right after the win.
TEST(Demo, TheBotWinsTheFirstLevelAndTheRunNamesThePictureAfterTheWin) {
    corvel::test::TempDir dir;
    const fs::path shot = dir / "win.png";
    const std::vector<std::string> args{(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(),
                                        "--headless",
                                        "--autoplay",
                                        "--quiet",
                                        "--frames",
                                        "14400",
                                        "--data-dir",
                                        (dir / "data").string(),
                                        "--win-screenshot",
                                        shot.string()};
    ASSERT_EQ(corvel::test::runProcess(args, dir / "out.txt", dir / "err.txt"), 0);
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch won;
    // The match keeps iterators into the string it searched, so the text needs a named copy that
    // lives as long as the checks on won.
    const std::string out = text.str();
    // From ", 3 levels won" the first group takes "3" and the second "levels"; the second is then
    // checked against the number, so one win must read "1 level".
    ASSERT_TRUE(std::regex_search(out, won, std::regex(R"(, (\d+) (levels?) won)"))) << out;
    EXPECT_GE(std::stoi(won[1]), 1) << out;
    EXPECT_EQ(won[2], std::stoi(won[1]) == 1 ? "level" : "levels") << out;
    EXPECT_NE(text.str().find("corvel-yard win screenshot: " + fs::absolute(shot).string()),
              std::string::npos);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_TRUE(fs::exists(dir / "data" / "product.sav")) << "the run's own data folder holds its save";
}

} // namespace
