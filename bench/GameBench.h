// Shared by the benchmark programs: an engine with the standard systems and the gameplay
// content installed as the main scene installs it, so that every build and frame benchmark
// measures the game's own block (one scene object and all its components) and ball,
// made by the code that makes them for the game.
#pragma once

#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "data/GameDatas.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Texture.h"
#include "shared/GameAssets.h"
#include "shared/IntVariable.h"

#include <memory>

namespace bench {

inline platform::EngineOptions screenOptions(int width, int height) {
    platform::EngineOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    if (width > 0 && height > 0) o.openScreen = platform::openDisplay;
    return o;
}

struct GameBench {
    // A screen of 0 x 0 has no display at all (nothing is ever drawn).
    explicit GameBench(int screenWidth = 1080, int screenHeight = 1920)
        : engine(screenOptions(screenWidth, screenHeight)) {
        platform::Log::setConsoleLevel(platform::LogLevel::Warning);
        platform::addStandardSystems(engine);
        data.datas = std::make_shared<Game::GameDatas>();
        data.assets = std::make_shared<Game::GameAssets>();
        data.blockCount = std::make_shared<Game::IntVariable>(0);
        content::installGameplay(engine, data);
        ball = data.assets->ballTemplate;
        block = &content::blockTemplate(engine, data);
    }
    platform::Engine engine;
    content::GameData data;
    const platform::Template* block = nullptr;
    const platform::Template* ball = nullptr;
};

// A fully opaque side x side level picture in horizontal bands of four colours, as level art
// has a few colours in runs (the builder makes blocks column by column, bottom to top).
inline std::shared_ptr<platform::Texture> bandedPicture(int side) {
    static constexpr platform::Color32 bands[4] = {
        {200, 120, 60, 255}, {70, 160, 90, 255}, {240, 210, 80, 255}, {90, 110, 200, 255}};
    auto picture = std::make_shared<platform::Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture->setPixel32(x, y, bands[(y * 4 / side) % 4]);
    return picture;
}

} // namespace bench
