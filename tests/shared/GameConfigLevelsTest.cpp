// A level list that gives no level (empty, only transparent pictures, missing) is refused at
// load: the game gets the built-in levels and a line says so, never an empty list whose
// progress would be 0 / 0.
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "shared/GameConfig.h"
#include "shared/LevelPictureList.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

// Loading a configuration has to give at least one playable level, whatever the level list says.
// Each case writes two small pictures, and where the case has them a configuration and a list,
// into its own directory. It then loads and checks the error line, the number of levels and the
// pixels of each level.
TEST(GameConfigLevels, AListThatGivesNoLevelIsRefusedForTheBuiltInLevels) {
    const struct {
        const char* name;
        const char* config;
        const char* list; // nullptr: no list file
        bool builtIn;
    } cases[] = {
        {"an empty list", R"({"game":{"levelList":"levels.json"}})", R"({"levels": []})", true},
        {"only a transparent picture", R"({"game":{"levelList":"levels.json"}})",
         R"({"levels": ["clear.png"]})", true},
        {"a missing list", R"({"game":{"levelList":"absent.json"}})", nullptr, true},
        {"no list named", R"({"game":{}})", nullptr, true},
        {"no configuration at all", "", nullptr, true},
        {"a playable list", R"({"game":{"levelList":"levels.json"}})", R"({"levels": ["solid.png"]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        // 8 x 8 pixels of 4 bytes, so 32 bytes a row. All zeros gives alpha 0 everywhere; all 255
        // gives 64 opaque pixels, above the 50 asked for below.
        std::vector<unsigned char> clear(8 * 8 * 4, 0), solid(8 * 8 * 4, 255);
        stbi_write_png((dir / "clear.png").c_str(), 8, 8, 4, clear.data(), 32);
        stbi_write_png((dir / "solid.png").c_str(), 8, 8, 4, solid.data(), 32);
        // An empty text writes no file, so load() gets a path that does not exist.
        if (*c.config) std::ofstream(dir / "GameConfig.json") << c.config;
        if (c.list) std::ofstream(dir / "levels.json") << c.list;
        // Made anew for each case and before load(), so it holds that case's lines.
        platform::LogCapture log;
        auto config = Game::GameConfig::load(dir / "GameConfig.json", dir.path());
        ASSERT_FALSE(config->game.levels.empty());
        EXPECT_EQ(log.contains(platform::LogLevel::Error, "built-in levels"), c.builtIn);
        EXPECT_EQ(config->game.levels.size(), c.builtIn ? Game::LevelPictureList::builtIn().size() : 1u);
        for (const auto& level : config->game.levels) {
            int opaque = 0;
            for (platform::Color32 p : level->pixels())
                opaque += p.a > 0 ? 1 : 0;
            EXPECT_GT(opaque, 50) << level->name() << ": a level to play";
            EXPECT_LE(std::max(level->width(), level->height()), Game::LevelPictureList::MaxPictureSide);
        }
    }
}
