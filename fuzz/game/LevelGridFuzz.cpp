// Fuzz target: a level picture as the level list reads it, built into its block grid by the
// level builder. Every opaque pixel of a picture the list keeps must become one block, counted,
// and a picture the list refuses must build nothing.
#include "fuzz/game/GameFuzzTargets.h"

#include "gameplay/SetRendererColor.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/LevelPictureList.h"

#include <cstdlib>
#include <fstream>

namespace gamefuzz {

int LevelGrid(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = scratchDirectory() / "levels";
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "level.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        std::ofstream(folder / "levels.json", std::ios::trunc) << R"({"levels": ["level.png"]})";
    }
    const Game::LevelPictureList::LevelList levels = Game::LevelPictureList::load(folder / "levels.json");

    platform::Engine engine;
    // The block as the game's template makes it: a sprite coloured through SetRendererColor.
    const platform::Template& block = engine.templates().add("Block", [](platform::SceneObject& root) {
        auto& renderer = root.addComponent<platform::SpriteRenderer>();
        root.addComponent<Game::SetRendererColor>(&renderer, platform::Color::white());
    });
    auto& grid = engine.createObject("Level Grid").addComponent<Game::TextureToTemplateGrid>();
    auto count = std::make_shared<Game::IntVariable>(-1);
    grid.setBlockTemplate(&block);
    grid.setObjectNumber(count);
    grid.levelsSource = [&levels] { return &levels; };
    grid.Init(0);

    std::size_t opaque = 0;
    if (!levels.empty())
        for (platform::Color32 pixel : levels.front()->pixels())
            opaque += pixel.a > 0 ? 1 : 0;
    if (levels.size() > 1 || grid.blocks.size() != opaque || (opaque > 0 && levels.empty())) std::abort();
    if (opaque > 0 && count->runtimeValue != static_cast<int>(opaque)) std::abort();
    grid.DestroyAll();
    engine.runFrame();
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::LevelGrid, data, size);
}
#endif
