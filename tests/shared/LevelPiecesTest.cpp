// The levels' authored pieces: entries read with their kinds' defaults, switch
// groups from cells and rectangles, levels keyed like their pictures, and every bad entry
// logged and left out while the rest of its level stays.
#include "shared/LevelPieces.h"

#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Game;

namespace {
// JSON text goes through LevelPiecesList::parse for whole maps of levels, through
// LevelPieces::parse for a single level, and through LevelPiecesList::load for files. The tests
// compare the resulting pieces and the log lines. Bad input costs the entry, or the whole file's
// pieces, but is reported by a log line and not by an exception.
LevelPiecesList::Map parse(const char* text) {
    return LevelPiecesList::parse(nlohmann::json::parse(text));
}
} // namespace

TEST(LevelPieces, EntriesTakeTheirKindsDefaultsAndGroupsSpellOutTheirRectangles) {
    const auto map = parse(R"({
        "heart.png": {
            "fires": [{"at": [3, 4]}, {"at": [5, 1], "reach": 2, "value": 7}],
            "switches": [{"at": [0, 0], "group": [[2, 1], [4, 6, 3, 5]]}],
            "bumpers": [{"at": [-2.5, 30]}],
            "wells": [{"at": [8, 20], "radius": 3, "pull": 5, "lift": 0}],
            "walls": [{"points": [[0, 20], [4, 24], [8, 20], [0, 20]]}]
        },
        "cat.png": {"bumpers": [{"at": [1, 2], "force": 25, "radius": 2}]},
        "plain.png": {}
    })");
    ASSERT_EQ(map.size(), 2u) << "a level without pieces has no entry";
    // The key is the picture's name without ".png".
    const LevelPieces& heart = map.at("heart");
    ASSERT_EQ(heart.fires.size(), 2u);
    EXPECT_EQ(heart.fires[0].cell, (PictureCell{3, 4}));
    // The first fire gives only its cell, so reach 1 and value 3 are the defaults; the second sets
    // both itself.
    EXPECT_EQ(heart.fires[0].reach, 1);
    EXPECT_EQ(heart.fires[0].value, 3);
    EXPECT_EQ(heart.fires[1].reach, 2);
    EXPECT_EQ(heart.fires[1].value, 7);
    ASSERT_EQ(heart.switches.size(), 1u);
    EXPECT_EQ(heart.switches[0].value, 5);
    // [2, 1] is a single cell. [4, 6, 3, 5] covers x 3 to 4 and y 5 to 6 with both ends included,
    // listed row by row: (3,5), (4,5), (3,6), (4,6).
    EXPECT_EQ(heart.switches[0].group, (std::vector<PictureCell>{{2, 1}, {3, 5}, {4, 5}, {3, 6}, {4, 6}}))
        << "a rectangle may name its corners in any order";
    ASSERT_EQ(heart.bumpers.size(), 1u);
    // A bumper may sit at a fractional or negative position, while a fire needs whole pixels.
    EXPECT_FLOAT_EQ(heart.bumpers[0].at.x, -2.5f);
    EXPECT_FLOAT_EQ(heart.bumpers[0].radius, 1.5f);
    EXPECT_FLOAT_EQ(heart.bumpers[0].force, 18);
    // An authored 0 is a value of its own and is kept.
    EXPECT_FLOAT_EQ(heart.wells[0].lift, 0);
    // A closed wall repeats its first point at the end, and the repeat is kept as the fourth
    // point.
    EXPECT_EQ(heart.walls[0].points.size(), 4u);
    EXPECT_FLOAT_EQ(map.at("cat").bumpers[0].force, 25);
}

TEST(LevelPieces, ABadEntryIsLoggedAndLeftOutAndTheRestOfItsLevelStays) {
    struct Case {
        const char* level;
        const char* logged;
    };
    // Some limits show in the numbers: a rectangle from 0 to 500 on both axes has 501 x 501 =
    // 251,001 cells, far above 4096, and 1e40 is a valid JSON number but too large for a float.
    const Case cases[] = {
        {R"({"fires": [{"at": [1.5, 2]}]})", "fire 0: at must be [x, y] in whole pixels"},
        {R"({"fires": [{"reach": 1}]})", "fire 0: at must be"},
        {R"({"fires": [{"at": [1, 2], "reach": 0}]})", "fire 0: reach 0 is not a number from 1 to 8"},
        {R"({"fires": [{"at": [1, 2], "value": "many"}]})", "fire 0: value"},
        {R"({"fires": [{"at": [100000, 2]}]})", "fire 0: at must be"},
        {R"({"switches": [{"at": [1, 2]}]})", "switch 0: group must list"},
        {R"({"switches": [{"at": [1, 2], "group": [[1, 2, 3]]}]})", "switch 0: group entry [1,2,3]"},
        {R"({"switches": [{"at": [1, 2], "group": [[0, 0, 500, 500]]}]})", "more than 4096 cells"},
        {R"({"bumpers": [{"at": [1, 2], "force": -3}]})", "bumper 0: force -3"},
        {R"({"bumpers": [{"at": [1, 2], "radius": 1e40}]})", "bumper 0: radius"},
        {R"({"wells": [{"at": [1, 2], "lift": 1}]})", "well 0: lift 1"},
        {R"({"walls": [{"points": [[1, 2]]}]})", "wall 0: points must list 2 to 64"},
        {R"({"walls": [{"points": [[1, 2], [3, null]]}]})", "wall 0: point [3,null]"},
        {R"({"walls": 3})", "walls is not a list"},
        {R"({"bumpers": [7]})", "bumper 0: not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        platform::LogCapture log;
        // Beside the bad entry, one good bumper that must stay.
        nlohmann::json level = nlohmann::json::parse(c.level);
        // The bumper cases already have a list, and there the good entry follows the bad one; the
        // other cases get a new list.
        if (!level.contains("bumpers")) level["bumpers"] = nlohmann::json::array();
        level["bumpers"].push_back({{"at", {4, 4}}});
        const LevelPieces s = LevelPieces::parse(level, "alien.png");
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "LevelPieces - alien.png: ") &&
                    log.contains(platform::LogLevel::Warning, c.logged))
            << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
        // The bad entry was the only one of its kind, so the other four lists have to be empty.
        EXPECT_TRUE(s.fires.empty() && s.switches.empty() && s.wells.empty() && s.walls.empty());
        ASSERT_FALSE(s.bumpers.empty());
        // The good bumper was appended last, so it is at the back.
        EXPECT_FLOAT_EQ(s.bumpers.back().at.x, 4) << "the good entry stays";
    }
}

TEST(LevelPieces, AMissingOrBrokenFileGivesNoPiecesWithALogLine) {
    corvel::test::TempDir dir;
    struct Case {
        const char* text; // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, "cannot open"},
        {"{\"heart.png\": {\"fires\": [", "is not JSON"},
        {"[1, 2]", "is not a JSON object"},
        {"{\"heart.png\": 5}", "heart.png is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const auto file = dir.path() / "pieces.json";
        // The directory is shared by all cases, so a file left from an earlier one has to go
        // before the case without a file can be tested.
        std::filesystem::remove(file);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load() reads it.
        if (c.text) std::ofstream(file) << c.text;
        platform::LogCapture log;
        EXPECT_TRUE(LevelPiecesList::load(file).empty());
        EXPECT_TRUE(log.contains(c.logged));
    }
}
