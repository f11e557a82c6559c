/*
 * Turns a JSON list of file names into textures, or draws two textures in code. In load, an entry
 * passes the name checks before its file is opened and the size and pixel checks after; one that
 * fails is passed over, so positions in the result can differ from those in the file. No state is
 * kept between calls. A failed load returns an empty list and does not call builtIn itself, so
 * falling back is up to the caller.
 */
#include "shared/LevelPictureList.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Game {

namespace {
// Only plain relative names below the list's folder: no absolute paths, no "..".
bool safeName(const std::filesystem::path& name) {
    // The root name is tested separately because on Windows "C:heart.png" is not absolute, yet
    // joining it to the list's folder could replace that folder.
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const auto& part : name)
        if (part == "..") return false;
    return true;
}
// An alpha of 1 is already enough; the scan stops at the first such pixel.
bool hasOpaquePixel(const platform::Texture& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.getPixel32(x, y).a > 0) return true;
    return false;
}
} // namespace

LevelPictureList::LevelList LevelPictureList::load(const std::filesystem::path& listFile, int maxSide) {
    LevelList out;
    std::ifstream in(listFile);
    if (!in) {
        platform::Log::error("LevelPictureList - cannot open " + listFile.string());
        return out;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // The contains test must come before doc["levels"], because operator[] on a non-const object
    // adds a missing key as null.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        platform::Log::error("LevelPictureList - " + listFile.string() + " holds no \"levels\" list");
        return out;
    }
    const std::filesystem::path folder = listFile.parent_path();
    for (const auto& entry : doc["levels"]) {
        if (!entry.is_string()) {
            platform::Log::warning("LevelPictureList - skipping an entry that is not a file name: " +
                                   entry.dump());
            continue;
        }
        const std::filesystem::path name = entry.get<std::string>();
        if (!safeName(name)) {
            platform::Log::warning("LevelPictureList - skipping '" + name.string() +
                                   "': not a file beside the list");
            continue;
        }
        std::shared_ptr<platform::Texture> picture = platform::Texture::load(folder / name);
        if (!picture) {
            platform::Log::warning("LevelPictureList - skipping unreadable level picture " + name.string());
            continue;
        }
        // The limit is inclusive: at the default maxSide a picture of 256 by 256 stays and one of
        // 257 by 1 is skipped.
        if (picture->width() > maxSide || picture->height() > maxSide) {
            platform::Log::warning("LevelPictureList - skipping " + name.string() + ": " +
                                   std::to_string(picture->width()) + "x" +
                                   std::to_string(picture->height()) + " is larger than " +
                                   std::to_string(maxSide) + " pixels a side");
            continue;
        }
        if (!hasOpaquePixel(*picture)) {
            // Its level would need a score of 0 to win: it could never be played.
            platform::Log::warning("LevelPictureList - skipping " + name.string() + ": no opaque pixel");
            continue;
        }
        out.push_back(std::move(picture));
    }
    platform::Log::info("LevelPictureList - " + std::to_string(out.size()) + " level pictures from " +
                        listFile.filename().string());
    return out;
}

LevelPictureList::LevelList LevelPictureList::builtIn() {
    // A diamond and a ring, 17 pixels a side, in the authored pictures' bright colours.
    static constexpr int Side = 17, Centre = Side / 2;
    // The predicate gets distances from the centre pixel, 0 to 8 on each axis, so both shapes come
    // out symmetric.
    auto draw = [](const char* name, platform::Color32 colour, auto inside) {
        auto picture = std::make_shared<platform::Texture>(Side, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                if (inside(std::abs(x - Centre), std::abs(y - Centre))) picture->setPixel32(x, y, colour);
        picture->setName(name);
        return picture;
    };
    return {draw("built-in diamond", {255, 196, 0, 255}, [](int dx, int dy) { return dx + dy <= Centre; }),
            draw("built-in ring", {0, 170, 255, 255}, [](int dx, int dy) {
                // Comparing squares needs no root. The band is 25 to 64: on the middle row dx 5 to
                // 8 is filled, while dx 4 gives 16 and stays open.
                const int d = dx * dx + dy * dy;
                return d <= Centre * Centre && d >= (Centre - 3) * (Centre - 3);
            })};
}

} // namespace Game
