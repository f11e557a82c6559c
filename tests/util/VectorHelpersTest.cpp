// Direction vectors and the path and mesh helpers.
#include "platform/core/Log.h"
#include "util/DorranUtils.h"
#include "util/Vector3Utility.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::DorranUtils;
using Game::Vector3Direction;
using Game::Vector3Utility;
using platform::Vector2;
using platform::Vector3;

TEST(Vector3Utility, GivesTheWorldAxisOfEachDirection) {
    const std::pair<Vector3Direction, Vector3> cases[] = {
        {Vector3Direction::Up, {0, 1, 0}},       {Vector3Direction::Down, {0, -1, 0}},
        {Vector3Direction::Right, {1, 0, 0}},    {Vector3Direction::Left, {-1, 0, 0}},
        {Vector3Direction::Foward, {0, 0, 1}},   {Vector3Direction::Back, {0, 0, -1}},
        {Vector3Direction::Special, {0, 0, -1}}, {static_cast<Vector3Direction>(7), {0, 0, 0}},
    };
    for (const auto& [direction, expected] : cases)
        EXPECT_EQ(Vector3Utility::GetDirection(direction), expected) << static_cast<int>(direction);
    EXPECT_EQ(Vector3Utility::AllValues(2.5f), Vector3(2.5f, 2.5f, 2.5f));
}

// A 2D transform turned a quarter to the left: up points left, right points up.
struct TurnedTransform {
    // Up and right are all the lookup needs from a transform: down and left are their negatives,
    // and forward and back stay on the z axis.
    Vector2 up() const { return {-1, 0}; }
    Vector2 right() const { return {0, 1}; }
};

// Special differs between the two lookups: here it gives the zero vector, while the world axes
// give the same as Back.
TEST(Vector3Utility, GivesTheObjectsOwnAxes) {
    const std::pair<Vector3Direction, Vector3> cases[] = {
        {Vector3Direction::Up, {-1, 0, 0}},     {Vector3Direction::Down, {1, 0, 0}},
        {Vector3Direction::Right, {0, 1, 0}},   {Vector3Direction::Left, {0, -1, 0}},
        {Vector3Direction::Foward, {0, 0, 1}},  {Vector3Direction::Back, {0, 0, -1}},
        {Vector3Direction::Special, {0, 0, 0}}, {static_cast<Vector3Direction>(-1), {0, 0, 0}},
    };
    for (const auto& [direction, expected] : cases)
        EXPECT_EQ(Vector3Utility::GetTransformDirection(TurnedTransform{}, direction), expected)
            << static_cast<int>(direction);
}

// Bits count from 0, so 0b1010 has bits 1 and 3 set. Bit 31 is the sign bit and still counts.
// Positions 32 and -1 give false even with every bit set; shifting by them would be undefined in
// C++.
TEST(DorranUtils, IncludesTestsOneBitOfTheMask) {
    EXPECT_TRUE(DorranUtils::Includes(0b1010, 1));
    EXPECT_FALSE(DorranUtils::Includes(0b1010, 2));
    EXPECT_TRUE(DorranUtils::Includes(static_cast<std::int32_t>(0x80000000u), 31));
    EXPECT_FALSE(DorranUtils::Includes(-1, 32));
    EXPECT_FALSE(DorranUtils::Includes(-1, -1));
}

class DorranPath : public ::testing::Test {
protected:
    // Points 10 apart along x, so the nearest one can be read straight from the x coordinate.
    const std::vector<Vector3> path = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
};

TEST_F(DorranPath, ClosestIndexAddsTheOffsetAndPrefersTheEarlierOnATie) {
    EXPECT_EQ(DorranUtils::GetClosestIndex(path, {19, 1, 0}, 0), 2);
    // The offset is simply added: nearest index 2 plus 5 gives 7, although the path has only four
    // points, so the result need not be a valid index.
    EXPECT_EQ(DorranUtils::GetClosestIndex(path, {19, 1, 0}, 5), 7);
    // 15 lies exactly between the points at 10 and 20, and the lower index wins.
    EXPECT_EQ(DorranUtils::GetClosestIndex(path, {15, 0, 0}, 0), 1);
    // An empty path gives 0 and leaves out the offset of 3.
    EXPECT_EQ(DorranUtils::GetClosestIndex({}, {15, 0, 0}, 3), 0);
}

TEST_F(DorranPath, ClosestPositionStepsByTheOffsetAndWrapsToTheFirst) {
    EXPECT_EQ(DorranUtils::GetClosestPosition(path, {11, 0, 0}, 0), path[1]);
    EXPECT_EQ(DorranUtils::GetClosestPosition(path, {11, 0, 0}, 1), path[2]);
    // The nearest index is 3, and one step more leaves the path, so the first point is returned.
    EXPECT_EQ(DorranUtils::GetClosestPosition(path, {31, 0, 0}, 1), path[0]);
    // Going below the start also ends at the first point: 1 - 5 = -4.
    EXPECT_EQ(DorranUtils::GetClosestPosition(path, {11, 0, 0}, -5), path[0]);
    EXPECT_EQ(DorranUtils::GetClosestPosition({}, {11, 0, 0}, 0), Vector3{});
}

TEST_F(DorranPath, NextAndPreviousWrapAround) {
    EXPECT_EQ(DorranUtils::GetNext(path, 1, 0), path[2]);
    EXPECT_EQ(DorranUtils::GetNext(path, 3, 0), path[0]);
    EXPECT_EQ(DorranUtils::GetNext(path, 2, 1), path[1]); // past the end: back to the offset
    EXPECT_EQ(DorranUtils::GetPrevious(path, 2, 0), path[1]);
    EXPECT_EQ(DorranUtils::GetPrevious(path, 0, 0), path[3]);
    // An empty path has no point to return, so both directions give the zero vector.
    EXPECT_EQ(DorranUtils::GetNext({}, 0, 0), Vector3{});
    EXPECT_EQ(DorranUtils::GetPrevious({}, 0, 0), Vector3{});
    EXPECT_EQ(DorranUtils::GetNext(path, 3, 9), Vector3{}); // the offset itself is outside the list
}

// The Z variants drop y and put z in its place, so {1, 2, 3} becomes {1, 3}, while the Y variant
// drops z and gives {1, 2}.
TEST(DorranUtils, ConvertsTo2D) {
    const std::vector<Vector3> points = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(DorranUtils::ToVector2ArrayKeepZ(points), (std::vector<Vector2>{{1, 3}, {4, 6}}));
    EXPECT_EQ(DorranUtils::GetV3YfromV2({1, 2, 3}), Vector2(1, 2));
    EXPECT_EQ(DorranUtils::GetV3ZfromV2({1, 2, 3}), Vector2(1, 3));
    EXPECT_EQ(DorranUtils::WithY({1, 2, 3}, 9), Vector3(1, 9, 3));
}

TEST(DorranUtils, SurfaceAreaSumsTheTriangles) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Every three indexes form one triangle; the two halves of the unit square add 0.5 each.
    EXPECT_FLOAT_EQ(DorranUtils::CalculateSurfaceArea(square, std::vector<int>{0, 1, 2, 0, 2, 3}), 1.0f);
    const std::vector<Vector3> tilted = {{0, 0, 0}, {2, 0, 0}, {0, 0, 3}};
    // Legs of 2 and 3 give 2 * 3 / 2 = 3. The corners are listed in reverse order, which must not
    // make the area negative.
    EXPECT_FLOAT_EQ(DorranUtils::CalculateSurfaceArea(tilted, std::vector<int>{0, 2, 1}), 3.0f);

    platform::LogCapture log;
    // Only the triangle 0, 1, 2 counts, for 0.5. The second names vertex 9 of a four-vertex mesh
    // and is skipped, and the single index left at the end forms no triangle.
    EXPECT_FLOAT_EQ(DorranUtils::CalculateSurfaceArea(square, std::vector<int>{0, 1, 2, 0, 2, 9, 1}), 0.5f);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "CalculateSurfaceArea"));
}

} // namespace
