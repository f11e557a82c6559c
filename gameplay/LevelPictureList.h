// Reads the list of level pictures: a JSON file {"levels": ["heart.png", ...]} whose names
// are files beside it. A picture that cannot be read, is too large for a level, or whose
// name leaves the list's folder, or that has no opaque pixel (a level without blocks), is
// logged and left out; the rest keep their order.
#pragma once

#include "gameplay/TextureToTemplateGrid.h"

#include <filesystem>

namespace Game {

class LevelPictureList {
public:
    static TextureToTemplateGrid::LevelList load(const std::filesystem::path& listFile,
                                                 int maxSide = TextureToTemplateGrid::MaxPictureSide);
};

} // namespace Game
