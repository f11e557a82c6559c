// The background gradients of GameConfig.json: well-formed entries are read in order with
// their keys and mode; a broken entry is left out with a warning, the others kept.
#include "platform/core/Log.h"
#include "shared/GameConfig.h"
#include "shared/GradientList.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes small configuration files, loads them and checks the gradient list that results. loadGame
// wraps its text as the value of the "game" member, and its temporary stream closes before load
// opens the file. One test counts the entries kept and looks for warnings, one evaluates the
// loaded gradients, and the last loads the authored file.
std::shared_ptr<Game::GameConfig> loadGame(const corvel::test::TempDir& dir, const std::string& game) {
    std::ofstream(dir / "GameConfig.json") << R"({"game":)" + game + "}";
    return Game::GameConfig::load(dir / "GameConfig.json", dir.path());
}

// The smallest useful entry: colour keys alone are enough, alphaKeys and mode may be absent, and
// hex digits may be of either case.
const char* const Good = R"({"colorKeys":[{"color":"#000000","time":0},{"color":"#FFffff","time":1}]})";

} // namespace

TEST(GameConfigGradients, EntriesAreReadOrLeftOutOneByOne) {
    // A broken entry next to Good leaves 1 read, while a value that is not a list leaves 0. The
    // flag says only whether a warning appeared, not how many did.
    const struct {
        std::string gradients;
        size_t read;
        bool warned;
    } cases[] = {
        {std::string("[") + Good + "," + Good + "]", 2, false},
        {"[]", 0, false},
        {R"({"colorKeys":[]})", 0, true}, // not a list
        {std::string("[") + R"({"colorKeys":[]},)" + Good + "]", 1, true},
        {std::string("[") + R"({"alphaKeys":[{"alpha":1,"time":0}]},)" + Good + "]", 1, true},
        {R"([{"colorKeys":[{"color":"#12345","time":0}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"#12345g","time":0}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"red","time":0}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456"}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456","time":"0"}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456","time":1e300}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456","time":0}],"alphaKeys":{}}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456","time":0}],"alphaKeys":[{"alpha":0.5}]}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456","time":0}],"mode":"Smooth"}])", 0, true},
        {R"([{"colorKeys":[{"color":"#123456","time":0}],"mode":1}])", 0, true},
        {R"([7, null, "x"])", 0, true},
    };
    for (const auto& c : cases) {
        corvel::test::TempDir dir;
        // Has to exist before the load, which is when the warnings are written.
        platform::LogCapture log;
        auto config = loadGame(dir, R"({"gradients":)" + c.gradients + "}");
        EXPECT_EQ(config->game.gradients.size(), c.read) << c.gradients;
        EXPECT_EQ(log.contains(platform::LogLevel::Warning, "GameConfig - gradient"), c.warned)
            << c.gradients;
    }
    corvel::test::TempDir dir;
    EXPECT_TRUE(loadGame(dir, "{}")->game.gradients.empty()) << "none authored: an empty list";
}

TEST(GameConfigGradients, KeysModeAndAlphaAsAuthored) {
    corvel::test::TempDir dir;
    auto config = loadGame(dir, R"({"gradients":[
        {"colorKeys":[{"color":"#ff0000","time":0},{"color":"#0000ff","time":1}],
         "alphaKeys":[{"alpha":0,"time":0},{"alpha":1,"time":2}]},
        {"colorKeys":[{"color":"#00ff00","time":0.5},{"color":"#ffffff","time":1}],"mode":"Fixed"}]})");
    ASSERT_EQ(config->game.gradients.size(), 2u);
    // Halfway from red to blue gives 0.5 of each. The second alpha key moves from time 2 to 1, so
    // alpha is 0.5 here; unclamped it would be 0.25.
    const platform::Color mid = config->game.gradients[0].evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f) << "alpha key times are clamped to 1";
    EXPECT_EQ(config->game.gradients[1].mode, platform::GradientMode::Fixed);
    // Fixed mode does not blend but takes the colour of the next key: 0.6 lies before the key at
    // 1, which is white, and 0.1 before the key at 0.5, which is green.
    EXPECT_EQ(config->game.gradients[1].evaluate(0.6f), platform::Color::white());
    EXPECT_EQ(config->game.gradients[1].evaluate(0.1f), (platform::Color{0, 1, 0, 1}));
    const auto none = Game::GradientList::parseColor("#0a0B0c");
    ASSERT_TRUE(none);
    // The green digits 0B are 11 of 255.
    EXPECT_NEAR(none->g, 11.0f / 255.0f, 1e-6f);
}

TEST(GameConfigGradients, TheAuthoredFileHasABackgroundForManyLevels) {
    platform::LogCapture log;
    auto config = Game::GameConfig::load(CORVEL_SOURCE_DIR "/assets/config/GameConfig.json",
                                         CORVEL_SOURCE_DIR "/assets");
    EXPECT_GE(config->game.gradients.size(), 6u);
    // The count alone would miss a broken entry as long as six others remained.
    EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "GameConfig - gradient"));
}
