// Reads the list of level pictures: a JSON file {"levels": ["heart.png", ...]} whose names
// are files beside it. A picture that cannot be read, is too large for a level, or whose
// name leaves the list's folder, or that has no opaque pixel (a level without blocks), is
// logged and left out; the rest keep their order.
#pragma once

#include "platform/render/Texture.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Game {

class LevelPictureList {
public:
    using LevelList = std::vector<std::shared_ptr<platform::Texture>>;

    // A bigger picture would mean tens of thousands of blocks: it is logged and not built.
    static constexpr int MaxPictureSide = 256;

    static LevelList load(const std::filesystem::path& listFile, int maxSide = MaxPictureSide);
    // The levels drawn in code that the game falls back to when the authored list gives none
    // (a level list with no level would leave the game with nothing to build, and a progress
    // of 0 / 0).
    static LevelList builtIn();
};

} // namespace Game
