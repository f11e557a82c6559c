// Fuzz target: the authored GameConfig.json as read at start. A broken file yields the
// defaults, never a missing configuration.
#include "fuzz/game/GameFuzzTargets.h"

#include "shared/GameConfig.h"

#include <cstdlib>
#include <fstream>

namespace gamefuzz {

int GameConfig(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = scratchDirectory() / "GameConfig.json";
    // No pictures: the level list names files in an empty folder.
    const std::filesystem::path assets = scratchDirectory() / "assets";
    std::filesystem::create_directories(assets);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (!Game::GameConfig::load(file, assets)) std::abort();
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::GameConfig, data, size);
}
#endif
