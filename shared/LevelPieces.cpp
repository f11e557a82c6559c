/*
 * Turns the JSON that describes each level's extra pieces into typed lists, checking each value on
 * the way. LevelPiecesList::load opens and parses the file, LevelPiecesList::parse walks its
 * levels, and LevelPieces::parse calls readList once per kind of piece. readList makes a Reader
 * for each entry and hands it to a small lambda that fills one item and says whether to keep it.
 * Faults are logged where they are found and never thrown, so a caller sees them only as pieces
 * that are absent from the result.
 */
#include "shared/LevelPieces.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace Game {

namespace {

using nlohmann::json;

// Level pictures are at most this many pixels a side; a cell far outside is a typing error.
constexpr int MaxCoordinate = 512;
// A switch's group: a few rows of blocks, never a whole picture's worth of rectangles.
constexpr size_t MaxGroupCells = 4096;

// Checks the fields of one entry, and carries what a log line needs to point at it. It holds
// `where` by reference, so it must not outlive the string passed to readList.
struct Reader {
    const std::string& where;
    const char* kind;
    size_t index;

    void warn(const std::string& why) const {
        platform::Log::warning("LevelPieces - " + where + ": skipping " + kind + " " + std::to_string(index) +
                               ": " + why);
    }

    // Both limits are inclusive, and the field is written only once the value has passed. T is
    // deduced from the field and from both limits, so a float field needs limits such as 0.3f; a
    // plain 0.3 would not compile.
    template <class T> bool number(const json& entry, const char* key, T& field, T low, T high) const {
        if (!entry.contains(key)) return true; // the kind's default stays
        std::optional<T> value = platform::checkedNumber<T>(entry.at(key));
        if (!value || *value < low || *value > high) {
            warn(std::string(key) + " " + entry.at(key).dump() + " is not a number from " +
                 std::to_string(low) + " to " + std::to_string(high));
            return false;
        }
        field = *value;
        return true;
    }

    // Negative values pass, so a cell may lie left of or above the picture. The bound also keeps
    // the rectangle loops in group() far from integer overflow.
    std::optional<int> coordinate(const json& value) const {
        std::optional<int> c = platform::checkedNumber<int>(value);
        if (!c || *c < -MaxCoordinate || *c > MaxCoordinate) return std::nullopt;
        return c;
    }

    // [x, y] in whole pixels.
    std::optional<PictureCell> cell(const json& value) const {
        if (!value.is_array() || value.size() != 2) return std::nullopt;
        auto x = coordinate(value[0]), y = coordinate(value[1]);
        if (!x || !y) return std::nullopt;
        return PictureCell{*x, *y};
    }

    // [x, y] anywhere, in pixels (a fraction places it between pixels).
    std::optional<platform::Vector2> point(const json& value) const {
        if (!value.is_array() || value.size() != 2) return std::nullopt;
        auto x = platform::checkedNumber<float>(value[0]), y = platform::checkedNumber<float>(value[1]);
        const float limit = static_cast<float>(MaxCoordinate);
        if (!x || !y || std::abs(*x) > limit || std::abs(*y) > limit) return std::nullopt;
        return platform::Vector2{*x, *y};
    }

    // The type of `out` picks the overload: a PictureCell takes whole pixels only, a Vector2 also
    // takes fractions. A missing key and a malformed value give the same warning, which makes the
    // position mandatory.
    bool at(const json& entry, const char* key, PictureCell& out) const {
        auto c = entry.contains(key) ? cell(entry.at(key)) : std::nullopt;
        if (!c) warn(std::string(key) + " must be [x, y] in whole pixels");
        if (c) out = *c;
        return c.has_value();
    }

    bool at(const json& entry, const char* key, platform::Vector2& out) const {
        auto p = entry.contains(key) ? point(entry.at(key)) : std::nullopt;
        if (!p) warn(std::string(key) + " must be [x, y] in pixels");
        if (p) out = *p;
        return p.has_value();
    }

    // A group lists cells [x, y] and inclusive rectangles [x0, y0, x1, y1].
    bool group(const json& entry, std::vector<PictureCell>& out) const {
        if (!entry.contains("group") || !entry.at("group").is_array() || entry.at("group").empty()) {
            warn("group must list cells [x, y] or rectangles [x0, y0, x1, y1]");
            return false;
        }
        // Parts are added in file order and repeats are kept, so overlapping rectangles list a
        // cell twice. On failure `out` may be half filled; that does no harm because readList then
        // drops the whole item.
        for (const json& part : entry.at("group")) {
            if (auto c = cell(part)) {
                out.push_back(*c);
                continue;
            }
            // These stay empty unless the part is an array of four, so the one test below catches
            // a wrong shape and a bad coordinate alike.
            std::optional<int> v[4];
            if (part.is_array() && part.size() == 4)
                for (size_t i = 0; i < 4; ++i)
                    v[i] = coordinate(part[i]);
            if (!v[0] || !v[1] || !v[2] || !v[3]) {
                warn("group entry " + part.dump() + " is neither [x, y] nor [x0, y0, x1, y1]");
                return false;
            }
            // The corners may come in either order: [3, 2, 1, 2] gives (1, 2), (2, 2) and (3, 2).
            for (int y = std::min(*v[1], *v[3]); y <= std::max(*v[1], *v[3]); ++y)
                for (int x = std::min(*v[0], *v[2]); x <= std::max(*v[0], *v[2]); ++x) {
                    // Tested before each cell is added, so a 64 by 64 rectangle, exactly 4096
                    // cells, fits an empty group, and a huge one stops early instead of being
                    // expanded in full.
                    if (out.size() >= MaxGroupCells) {
                        warn("group holds more than " + std::to_string(MaxGroupCells) + " cells");
                        return false;
                    }
                    out.push_back({x, y});
                }
        }
        return true;
    }
};

// Appends the entries of one kind that `read` accepts. A missing key is normal and stays silent.
// `read` has to log its own reason before it returns false, since nothing is logged here for it.
template <class Entry, class Read>
void readList(const json& level, const char* key, const char* kind, const std::string& where,
              std::vector<Entry>& out, Read read) {
    if (!level.contains(key)) return;
    if (!level.at(key).is_array()) {
        platform::Log::warning("LevelPieces - " + where + ": " + key + " is not a list; ignored");
        return;
    }
    size_t index = 0;
    for (const json& entry : level.at(key)) {
        // The index counts skipped entries too, so the number in a warning is the entry's position
        // in the authored list, starting at 0.
        Reader r{where, kind, index++};
        // A fresh item per entry supplies the defaults for optional fields and keeps values from
        // leaking in from the entry before.
        Entry item;
        if (!entry.is_object()) {
            r.warn("not an object");
            continue;
        }
        if (read(r, entry, item)) out.push_back(std::move(item));
    }
}

} // namespace

LevelPieces LevelPieces::parse(const json& level, const std::string& where) {
    LevelPieces s;
    if (!level.is_object()) {
        platform::Log::warning("LevelPieces - " + where + " is not an object; no pieces");
        return s;
    }
    // The && chain stops at the first fault, so an entry gives one warning at most. {"at": [4, 7]}
    // becomes a fire of reach 1 and value 3; adding "reach": 9 drops it.
    readList(level, "fires", "fire", where, s.fires, [](const Reader& r, const json& e, FireEntry& f) {
        return r.at(e, "at", f.cell) && r.number(e, "reach", f.reach, 1, 8) &&
               r.number<int32_t>(e, "value", f.value, 1, 1000);
    });
    readList(level, "switches", "switch", where, s.switches,
             [](const Reader& r, const json& e, SwitchEntry& w) {
                 return r.at(e, "at", w.cell) && r.group(e, w.group) &&
                        r.number<int32_t>(e, "value", w.value, 1, 1000);
             });
    readList(level, "bumpers", "bumper", where, s.bumpers,
             [](const Reader& r, const json& e, BumperEntry& b) {
                 return r.at(e, "at", b.at) && r.number(e, "radius", b.radius, 0.3f, 6.0f) &&
                        r.number(e, "force", b.force, 0.0f, 80.0f);
             });
    readList(level, "wells", "well", where, s.wells, [](const Reader& r, const json& e, WellEntry& w) {
        return r.at(e, "at", w.at) && r.number(e, "radius", w.radius, 0.5f, 20.0f) &&
               r.number(e, "pull", w.pull, 0.0f, 40.0f) && r.number(e, "lift", w.lift, 0.0f, 0.9f);
    });
    readList(level, "walls", "wall", where, s.walls, [](const Reader& r, const json& e, WallEntry& w) {
        if (!e.contains("points") || !e.at("points").is_array() || e.at("points").size() < 2 ||
            e.at("points").size() > 64) {
            r.warn("points must list 2 to 64 points [x, y]");
            return false;
        }
        // One bad point drops the wall, because leaving the point out would join its neighbours by
        // a line that was not authored.
        for (const json& p : e.at("points")) {
            auto point = r.point(p);
            if (!point) {
                r.warn("point " + p.dump() + " is not [x, y] in pixels");
                return false;
            }
            w.points.push_back(*point);
        }
        return true;
    });
    return s;
}

LevelPiecesList::Map LevelPiecesList::parse(const json& document) {
    Map out;
    if (!document.is_object()) {
        platform::Log::error("LevelPieces - the pieces' file is not a JSON object; no pieces");
        return out;
    }
    for (const auto& [name, level] : document.items()) {
        // Keyed like the pictures: by the file name without its extension.
        const std::string stem = std::filesystem::path(name).stem().string();
        LevelPieces pieces = LevelPieces::parse(level, name);
        // Names that differ only in extension share a key. Object keys are visited in sorted
        // order, so "heart.png" replaces the pieces of "heart.jpg" as a whole, unless its own are
        // empty.
        if (!pieces.empty()) out[stem] = std::move(pieces);
    }
    return out;
}

LevelPiecesList::Map LevelPiecesList::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        platform::Log::error("LevelPieces - cannot open " + file.string() + "; no pieces");
        return {};
    }
    // Parsing without exceptions reports bad JSON as a discarded value. Valid JSON that is not an
    // object gets past this check and is refused by parse, after which the line below reports 0
    // levels.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        platform::Log::error("LevelPieces - " + file.string() + " is not JSON; no pieces");
        return {};
    }
    Map out = parse(document);
    platform::Log::info("LevelPieces - pieces in " + std::to_string(out.size()) + " levels from " +
                        file.filename().string());
    return out;
}

} // namespace Game
