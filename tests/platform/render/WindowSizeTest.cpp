// Window geometry: a window fitted to the display's usable area keeps its shape, points of a
// high-density window map to its drawing pixels, and the engine tells of a screen that changes
// size and answers with the new size at once.
#include "platform/core/Engine.h"
#include "platform/render/Display.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace platform;

namespace {

// Runs two size calculations over tables of cases, then drives an engine with a headless display
// through changes of size. The calculations take plain numbers, so those tests need no engine. The
// engine test subscribes before it resizes the display service, then compares what the listener
// heard with what the engine answers.
TEST(WindowSize, FitsTheUsableAreaAtItsShape) {
    struct Case {
        const char* name;
        int usableWidth, usableHeight, frameWidth, frameHeight;
        float aspect;
        std::pair<int, int> size;
    };
    // The frame comes off the usable area first, then the tighter side decides. In the first case
    // 740 - 37 leaves 703 rows, and 703 * 9 / 16 = 395.4 gives 395 columns. In the portrait case
    // 2000 rows would need 1125 columns, so the 800 columns decide and the height becomes 1422.
    const Case cases[] = {
        {"a 768-pixel laptop under its panel", 1366, 740, 0, 37, 9.0f / 16, {395, 703}},
        {"a full-HD display", 1920, 1040, 2, 30, 9.0f / 16, {568, 1010}},
        {"a portrait display, the width decides", 800, 2000, 0, 0, 9.0f / 16, {800, 1422}},
        {"no shape: square", 1000, 800, 0, 0, 0, {800, 800}},
        {"a frame larger than the area", 100, 20, 0, 40, 9.0f / 16, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitWindowSize(c.usableWidth, c.usableHeight, c.frameWidth, c.frameHeight, c.aspect),
                  c.size);
    }
}

TEST(WindowSize, PointsMapToDrawingPixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        Vector2 point;
        int windowWidth, windowHeight, pixelWidth, pixelHeight;
        Vector2 pixels;
    };
    // Window y grows downwards and drawing y upwards, so y is scaled, then taken from the pixel
    // height: at double density 200 becomes 400, and 1920 - 400 = 1520. A window of no size uses a
    // scale of one: 100 - 20 = 80.
    const Case cases[] = {
        {"same density, top-left", {0, 0}, 540, 960, 540, 960, {0, 960}},
        {"same density, bottom-right", {540, 960}, 540, 960, 540, 960, {540, 0}},
        {"double density", {100, 200}, 540, 960, 1080, 1920, {200, 1520}},
        {"one and a half", {360, 640}, 360, 640, 540, 960, {540, 0}},
        {"a window of no size", {10, 20}, 0, 0, 100, 100, {10, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 p =
            windowPointToPixels(c.point, c.windowWidth, c.windowHeight, c.pixelWidth, c.pixelHeight);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
    }
}

TEST(WindowSize, TheEngineTellsOfAResizedScreenAndAnswersWithItsNewSize) {
    EngineOptions o;
    o.openScreen = openDisplay;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.resizableScreen = true;
    Engine engine(o);
    std::vector<std::pair<int, int>> told;
    std::vector<Vector2> seen;
    Subscription listening = engine.onScreenSizeChanged.subscribe([&](int w, int h) {
        told.emplace_back(w, h);
        seen.push_back(engine.screenSize());
    });
    EXPECT_EQ(engine.screenSize(), (Vector2{1080, 1920}));
    ASSERT_TRUE(engine.service<platform::Display>()->resize(1920, 1080));
    ASSERT_TRUE(engine.service<platform::Display>()->resize(1920, 1080)); // no change: nothing to tell
    // A refused size must send no event and leave the engine at 1920 by 1080, which the checks
    // below confirm.
    ASSERT_FALSE(engine.service<platform::Display>()->resize(2000, 1080)) << "past the headless surface";
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_EQ(seen, (std::vector<Vector2>{{1920, 1080}})) << "the size is new when the listeners hear it";
    EXPECT_EQ(engine.screenSize(), (Vector2{1920, 1080}));
}

} // namespace
