// Every script answers --help with its opening comment on stdout, runs nothing else, and a bad
// argument to the fuzz runner stops it before any target runs.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

int runScript(const std::string& script, const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<std::string> argv{"bash", (fs::path(CORVEL_SOURCE_DIR) / script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return corvel::test::runProcess(argv, dir / "out.txt", dir / "err.txt");
}

TEST(Scripts, HelpPrintsTheOpeningCommentAndDoesNothingElse) {
    // The list is written by hand, so a new script is checked only once it is added here.
    const char* scripts[] = {"scripts/run.sh",
                             "scripts/test.sh",
                             "scripts/setup.sh",
                             "scripts/build.sh",
                             "scripts/fuzz.sh",
                             "scripts/check-format.sh",
                             "scripts/make-certs.sh",
                             "scripts/make-creatives.sh",
                             "scripts/install-packages.sh",
                             "scripts/box2d-source.sh",
                             "tests/reliability/kill-test.sh",
                             "tests/reliability/soak.sh",
                             "assets/sounds/make-sounds.sh",
                             "assets/sounds/make-click.sh",
                             "assets/fonts/make-fallback-font.sh"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        corvel::test::TempDir dir;
        ASSERT_EQ(runScript(script, {"--help"}, dir.path()), 0) << corvel::test::fileText(dir / "err.txt");
        const std::string out = corvel::test::fileText(dir / "out.txt");
        // The opening comment is expected on the second line. With "#!/bin/bash\n# Run it\n" the
        // first newline is at 11, so the text starts at 14, past the newline, the "#" and the
        // space. The second newline is at 20, which gives a length of 20 - 11 - 3 = 6: "Run it".
        const std::string source = corvel::test::fileText(fs::path(CORVEL_SOURCE_DIR) / script);
        // The first line of the opening comment, without its "# ".
        const std::string first = source.substr(
            source.find('\n') + 3, source.find('\n', source.find('\n') + 1) - source.find('\n') - 3);
        // Searching backwards from position 0 can match only at the very start, so the help must
        // begin with that line.
        EXPECT_EQ(out.rfind(first, 0), 0u) << out;
        EXPECT_EQ(corvel::test::fileText(dir / "err.txt"), "");
    }
}

TEST(Scripts, FuzzRunnerRefusesABadArgumentBeforeRunningAnything) {
    // The second case passes 5 as its first argument and expects the complaint to name the target,
    // so the check has to get past the number. The quotes are part of the expected text.
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {{{"--helps"}, "\"--helps\""}, {{"5", "NoSuchTarget"}, "\"NoSuchTarget\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        corvel::test::TempDir dir;
        // A refused argument exits with 2, and the empty output below shows that the script
        // stopped before starting any target.
        EXPECT_EQ(runScript("scripts/fuzz.sh", c.args, dir.path()), 2);
        EXPECT_NE(corvel::test::fileText(dir / "err.txt").find(c.named), std::string::npos)
            << corvel::test::fileText(dir / "err.txt");
        EXPECT_EQ(corvel::test::fileText(dir / "out.txt"), "") << "no target ran";
    }
}

} // namespace
