// The camera fitter on the screen shapes it meets: a 9:16 view (half-height 10) left as it is
// on 9:16, zoomed or cropped on a taller phone and a wider tablet, kept finite when a screen or
// the target has no area, and fitted again as soon as the screen changes size.
#include "gameplay/Camera2DResizer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using platform::Rect;
using Mode = Camera2DResizer::ResizeMode;

namespace {

struct Framed {
    std::unique_ptr<platform::Engine> engine;
    platform::Camera* camera = nullptr;
    Camera2DResizer* resizer = nullptr;

    Framed(int width, int height, Mode wider, Mode narrower, platform::Vector2 target = {9, 16},
           bool display = false) {
        platform::EngineOptions o;
        if (display) o.openScreen = platform::openDisplay;
        o.resizableScreen = display;
        o.screenWidth = width;
        o.screenHeight = height;
        engine = std::make_unique<platform::Engine>(o);
        platform::Engine::BuildScope build(*engine);
        platform::SceneObject& object = engine->createObject("Main Camera");
        camera = &object.addComponent<platform::Camera>();
        camera->orthographicSize = 3; // authored otherwise: the fit at creation replaces it
        camera->rect = {0.2f, 0.2f, 0.5f, 0.5f};
        resizer = &object.addComponent<Camera2DResizer>();
        resizer->targetOrthographicSize = 10;
        resizer->targetAspectRatio = target;
        resizer->largestResizeMode = wider;
        resizer->narrowResizeMode = narrower;
    }
};

void expectView(const platform::Camera& camera, float size, Rect rect) {
    EXPECT_NEAR(camera.orthographicSize, size, 0.005f);
    EXPECT_NEAR(camera.rect.x, rect.x, 1e-4f);
    EXPECT_NEAR(camera.rect.y, rect.y, 1e-4f);
    EXPECT_NEAR(camera.rect.width, rect.width, 1e-4f);
    EXPECT_NEAR(camera.rect.height, rect.height, 1e-4f);
}

constexpr Rect Whole{0, 0, 1, 1};

TEST(Camera2DResizer, FitsEachScreenShapeByItsMode) {
    struct Case {
        const char* name;
        int width, height;
        Mode wider, narrower;
        float size;
        Rect rect;
    };
    const Case cases[] = {
        {"9:16, the target itself: left as reset", 1080, 1920, Mode::Zoom, Mode::Crop, 10, Whole},
        {"19.5:9 phone, Zoom: r = 0.8205", 1080, 2340, Mode::None, Mode::Zoom, 12.1875f, Whole},
        {"19.5:9 phone, Crop: bars above and below",
         1080,
         2340,
         Mode::None,
         Mode::Crop,
         10,
         {0, 0.08974f, 1, 0.82051f}},
        {"19.5:9 phone, None", 1080, 2340, Mode::Zoom, Mode::None, 10, Whole},
        {"3:4 tablet, Crop: bars left and right",
         1536,
         2048,
         Mode::Crop,
         Mode::Zoom,
         10,
         {0.125f, 0, 0.75f, 1}},
        {"3:4 tablet, Zoom: r = 0.75", 1536, 2048, Mode::Zoom, Mode::Crop, 7.5f, Whole},
        {"3:4 tablet, None", 1536, 2048, Mode::None, Mode::Crop, 10, Whole},
        {"16:9 landscape, Crop: the portrait field letterboxed",
         1920,
         1080,
         Mode::Crop,
         Mode::Zoom,
         10,
         {0.341797f, 0, 0.316406f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framed framed(c.width, c.height, c.wider, c.narrower);
        expectView(*framed.camera, c.size, c.rect);
    }
}

// A strip kept at the bottom (a banner) takes its height from the screen before the fit: the
// view is fitted into what is left above it, and a strip of no number or of most of the screen
// is taken as none or as half.
TEST(Camera2DResizer, FitsAboveAStripKeptAtTheBottom) {
    struct Case {
        const char* name;
        int width, height;
        float inset;
        float size;
        Rect rect;
    };
    const Case cases[] = {
        {"9:16 less 150 px is wider: bars beside, above the strip",
         1080,
         1920,
         150,
         10,
         {0.0391f, 0.078125f, 0.921875f, 0.921875f}},
        {"19.5:9 less 150 px is still taller: zoomed above the strip",
         1080,
         2340,
         150,
         11.4087f,
         {0, 0.064103f, 1, 0.935897f}},
        {"no number", 1080, 2340, std::nanf(""), 12.1875f, Whole},
        {"most of the screen: half of it", 1080, 1920, 1800, 10, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framed framed(c.width, c.height, Mode::Crop, Mode::Zoom);
        framed.resizer->bottomInset = c.inset;
        framed.resizer->Fit();
        expectView(*framed.camera, c.size, c.rect);
    }
}

// Without the guard a zero width made the view infinitely large (Zoom) or zero tall (Crop), and
// a target of zero width zoomed to nothing.
TEST(Camera2DResizer, AScreenOrTargetWithoutAreaLeavesTheViewAsReset) {
    struct Case {
        const char* name;
        int width, height;
        platform::Vector2 target;
    };
    const Case cases[] = {{"screen width 0", 0, 1920, {9, 16}},
                          {"screen height 0", 1080, 0, {9, 16}},
                          {"target width 0", 1080, 1920, {0, 16}},
                          {"target height 0", 1080, 1920, {9, 0}}};
    for (const Case& c : cases) {
        for (Mode mode : {Mode::Zoom, Mode::Crop}) {
            SCOPED_TRACE(std::string(c.name) + (mode == Mode::Zoom ? ", Zoom" : ", Crop"));
            platform::LogCapture log;
            Framed framed(c.width, c.height, mode, mode, c.target);
            framed.engine->runFrame();
            framed.engine->runFrame();
            expectView(*framed.camera, 10, Whole);
            EXPECT_TRUE(std::isfinite(framed.camera->orthographicSize));
            EXPECT_EQ(log.count("Camera2DResizer - nothing to fit"), 1) << "said once, not every frame";
        }
    }
}

TEST(Camera2DResizer, FramedRectangleIsWhereTheTargetViewLies) {
    struct Case {
        const char* name;
        int width, height;
        Rect framed;
    };
    const Case cases[] = {{"9:16", 1080, 1920, {0, 0, 1080, 1920}},
                          {"19.5:9, zoomed: a 9:16 band in the middle", 1080, 2340, {0, 210, 1080, 1920}},
                          {"3:4, cropped: the viewport", 1536, 2048, {192, 0, 1152, 2048}},
                          {"16:9, cropped", 1920, 1080, {656.25f, 0, 607.5f, 1080}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framed framed(c.width, c.height, Mode::Crop, Mode::Zoom);
        const Rect r = framed.resizer->framedScreenRect();
        EXPECT_NEAR(r.x, c.framed.x, 0.05f);
        EXPECT_NEAR(r.y, c.framed.y, 0.05f);
        EXPECT_NEAR(r.width, c.framed.width, 0.05f);
        EXPECT_NEAR(r.height, c.framed.height, 0.05f);
    }
    // Narrower than the target with None: the target view is wider than the screen, and only
    // what the screen shows of it is framed.
    Framed uncut(1080, 2340, Mode::None, Mode::None);
    EXPECT_EQ(uncut.resizer->framedScreenRect(), (Rect{0, 0, 1080, 2340}));
}

TEST(Camera2DResizer, AResizedScreenIsFittedBeforeTheFramesPointersAndBackToReset) {
    Framed framed(1080, 1920, Mode::Crop, Mode::Zoom, {9, 16}, true);
    platform::Display& display = *framed.engine->service<platform::Display>();
    expectView(*framed.camera, 10, Whole);
    ASSERT_TRUE(display.resize(1536, 1536)); // a square: wider, cropped
    expectView(*framed.camera, 10, {0.21875f, 0, 0.5625f, 1});
    ASSERT_TRUE(display.resize(1080, 1920)); // the crop of the wider shape does not linger
    expectView(*framed.camera, 10, Whole);
    ASSERT_TRUE(display.resize(1000, 1920)); // narrower: zoomed, with the reset viewport
    framed.engine->runFrame();
    expectView(*framed.camera, 10 * 0.5625f / (1000.0f / 1920.0f), Whole);
}

} // namespace
