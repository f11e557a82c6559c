// Numbers in GameConfig.json that the setting cannot hold (too large, too small, not whole
// for a count) are refused with a warning and the default kept; those that fit are read.
#include "platform/core/Log.h"
#include "shared/GameConfig.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Loads one document per row and checks that a number the setting cannot hold leaves the default
// in place. loadText writes the text and loads it; the temporary stream has closed by then, so the
// file is complete. The log capture is opened before the load to catch its warnings.
std::shared_ptr<Game::GameConfig> loadText(const corvel::test::TempDir& dir, const std::string& text) {
    std::ofstream(dir / "GameConfig.json") << text;
    return Game::GameConfig::load(dir / "GameConfig.json", dir.path());
}

} // namespace

TEST(GameConfigNumbers, ValuesOutOfRangeKeepTheDefaultWithAWarning) {
    const Game::GameConfig defaults;
    // The limits are tested from both sides: 2147483647 is the largest 32-bit int and is read,
    // while 2147483648 is refused. A count may be written as 30.0 because it is whole, but 30.5 is
    // refused. In the refused rows the expected values are simply the defaults 60, 0 and None.
    const struct {
        const char* document;
        bool refused;
        int targetFrameRate;
        float delayBetweenInterstitials;
        Game::Banner banner;
    } cases[] = {
        {R"({"application":{"targetFrameRate":1844674407370955161660}})", true, 60, 0, Game::Banner::None},
        {R"({"application":{"targetFrameRate":-1844674407370955161660}})", true, 60, 0, Game::Banner::None},
        {R"({"application":{"targetFrameRate":18446744073709551615}})", true, 60, 0, Game::Banner::None},
        {R"({"application":{"targetFrameRate":2147483648}})", true, 60, 0, Game::Banner::None},
        {R"({"application":{"targetFrameRate":30.5}})", true, 60, 0, Game::Banner::None},
        {R"({"ads":{"banner":-1e300}})", true, 60, 0, Game::Banner::None},
        {R"({"ads":{"delayBetweenInterstitials":1e300}})", true, 60, 0, Game::Banner::None},
        {R"({"application":{"targetFrameRate":30.0},"ads":{"banner":2,"delayBetweenInterstitials":2.5}})",
         false, 30, 2.5f, Game::Banner::Top},
        {R"({"application":{"targetFrameRate":2147483647}})", false, 2147483647, 0, Game::Banner::None},
    };
    for (const auto& c : cases) {
        corvel::test::TempDir dir;
        platform::LogCapture log;
        auto config = loadText(dir, c.document);
        EXPECT_EQ(config->application.targetFrameRate, c.targetFrameRate) << c.document;
        EXPECT_EQ(config->ads.delayBetweenInterstitials, c.delayBetweenInterstitials) << c.document;
        EXPECT_EQ(config->ads.banner, c.banner) << c.document;
        EXPECT_EQ(log.contains(platform::LogLevel::Warning, "GameConfig - ignoring"), c.refused)
            << c.document;
        // A setting that no row mentions must keep its default, whether or not a neighbour was
        // refused.
        EXPECT_EQ(config->application.splashScreenDuration, defaults.application.splashScreenDuration);
    }
}
