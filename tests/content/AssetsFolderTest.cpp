// Where the game finds its authored files: CORVEL_ASSETS when it names a folder that holds
// them, else the build tree's (beside the executable). A wrong CORVEL_ASSETS is one warning
// that names it, and the game plays from the usual folder rather than showing text keys.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(AssetsFolder, CorvelAssetsIsUsedWhenItHoldsTheGamesFilesAndNamedWhenNot) {
    corvel::test::TempDir dir;
    const fs::path copy = dir / "assets";
    fs::copy(fs::path(CORVEL_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
    const fs::path built = fs::path(CORVEL_BINARY_DIR) / "assets";
    const struct {
        const char* what;
        std::optional<std::string> variable;
        fs::path used;
        bool warned;
    } cases[] = {
        {"unset", std::nullopt, built, false},
        {"a copy of the assets", copy.string(), copy, false},
        {"a folder without them", (dir / "nowhere").string(), built, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        corvel::test::ProcessOptions options;
        options.outputTo(dir / "log.txt");
        // Unset in the child too: the test's own environment may carry one.
        options.set("CORVEL_ASSETS", c.variable.value_or(""));
        corvel::test::ChildProcess game({(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                         "--frames", "30", "--data-dir", (dir / "data").string()},
                                        options);
        ASSERT_EQ(game.waitForExit(), 0);
        const std::string log = corvel::test::fileText(dir / "log.txt");
        EXPECT_NE(log.find(", assets in " + c.used.string() + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("CORVEL_ASSETS=" + c.variable.value_or("?") +
                           " holds no config/GameConfig.json") != std::string::npos,
                  c.warned)
            << log;
        EXPECT_EQ(log.find("Localization - no English text"), std::string::npos)
            << "every text found: " << log;
    }
}

} // namespace
