// Fuzz target: the levels' pieces ("levels/pieces.json") as read at start. Whatever
// it reads stays inside the limits the level builder relies on.
#include "fuzz/game/GameFuzzTargets.h"

#include "shared/LevelPieces.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace gamefuzz {

int LevelPieces(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = scratchDirectory() / "pieces.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const auto& [name, level] : Game::LevelPiecesList::load(file)) {
        if (level.empty()) std::abort(); // a level without pieces has no entry
        for (const auto& f : level.fires)
            if (f.reach < 1 || f.reach > 8 || f.value < 1) std::abort();
        for (const auto& s : level.switches)
            if (s.group.empty() || s.group.size() > 4096 || s.value < 1) std::abort();
        for (const auto& b : level.bumpers)
            if (!std::isfinite(b.at.x) || !std::isfinite(b.at.y) || b.radius <= 0 || b.force < 0)
                std::abort();
        for (const auto& w : level.wells)
            if (w.radius <= 0 || w.lift < 0 || w.lift >= 1) std::abort();
        for (const auto& w : level.walls)
            if (w.points.size() < 2 || w.points.size() > 64) std::abort();
    }
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::LevelPieces, data, size);
}
#endif
