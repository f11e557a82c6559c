// The pieces of each level picture, authored beside the pictures in one JSON file:
// {"heart.png": {"fires": [...], "switches": [...], "bumpers": [...], "wells": [...],
// "walls": [...]}, ...}. Positions are in the picture's pixels, counted from its top-left
// corner as a paint program shows them; sizes and forces are in field units. A bad entry is
// logged and left out; the rest of the level keeps its pieces.
#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Game {

// A pixel of the picture, from its top-left corner.
struct PictureCell {
    int x = 0, y = 0;
    bool operator==(const PictureCell&) const = default;
};

// A block that, when broken, burns every block within `reach` cells (the eight around it at
// reach 1); a burnt fire block burns its own neighbours in turn.
struct FireEntry {
    PictureCell cell;
    int reach = 1;
    int32_t value = 3;
};

// A block that, when a ball hits it, tells its group: every block of the group breaks.
struct SwitchEntry {
    PictureCell cell;
    std::vector<PictureCell> group;
    int32_t value = 5;
};

// A round bumper that kicks a ball away along the contact's normal.
struct BumperEntry {
    platform::Vector2 at;
    float radius = 1.5f;
    float force = 18;
};

// A well that pulls the balls within its radius towards its centre and lightens their fall.
struct WellEntry {
    platform::Vector2 at;
    float radius = 5;
    float pull = 7;
    float lift = 0.4f;
};

// A wall along a chain of points; repeating the first point at the end closes it.
struct WallEntry {
    std::vector<platform::Vector2> points;
};

struct LevelPieces {
    std::vector<FireEntry> fires;
    std::vector<SwitchEntry> switches;
    std::vector<BumperEntry> bumpers;
    std::vector<WellEntry> wells;
    std::vector<WallEntry> walls;

    bool empty() const {
        return fires.empty() && switches.empty() && bumpers.empty() && wells.empty() && walls.empty();
    }

    // One level's entry; `where` names it in log lines.
    static LevelPieces parse(const nlohmann::json& level, const std::string& where);
};

// Every level's pieces by picture name (the file name without its extension, as the
// level pictures are named).
class LevelPiecesList {
public:
    using Map = std::map<std::string, LevelPieces, std::less<>>;

    static Map parse(const nlohmann::json& document);
    // A missing or broken file is logged and gives no pieces.
    static Map load(const std::filesystem::path& file);
};

} // namespace Game
