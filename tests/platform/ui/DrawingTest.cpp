/*
 * Draws canvases on a small headless screen and reads the pixels back, to check blending, sorting,
 * picture orientation, fills and text. Each test builds its own engine, sets up elements, draws a
 * frame and then samples points well inside the areas of interest. Text is also checked through
 * its render count, which tells a new rendering of the glyphs from a mere retint or stretch. The
 * slider test at the end looks at layout and pointer input instead of pixels.
 */
#include "tests/support/UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace platform;
using corvel::test::UIEngine;

namespace {

// A small headless screen with real pixels; readPixel uses top-left coordinates, so
// these helpers take bottom-left ones like the rest of the user interface.
struct Screen : UIEngine {
    Screen() : UIEngine(200, 100, true) {}
    void draw() {
        engine.requestRender();
        engine.runFrame();
    }
    // Flips the row: on the 100-pixel-high screen, y 10 from the bottom is row 89 from the top.
    // Coordinates must lie on the screen.
    Color32 at(int x, int y) {
        return engine.service<platform::Display>()->readPixel(
            x, engine.service<platform::Display>()->height() - 1 - y);
    }
    // Counts pixels brighter than the black background. The far edges are left out, so {100, 0,
    // 100, 50} covers x 100 to 199 and y 0 to 49. The threshold of 60 skips the faintest edges of
    // smoothed glyphs.
    int litPixels(const Rect& area) {
        int lit = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                Color32 c = at(x, y);
                lit += (c.r > 60 || c.g > 60 || c.b > 60) ? 1 : 0;
            }
        return lit;
    }
};

// Allows for rounding in the blending, 3 steps per channel by default. Alpha is not compared, so
// the alpha in an expected colour has no effect.
bool near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
}

TEST(Drawing, ImagesBlendTheirAlphaWithTheGroupsAboveAndSortingOrderDecidesWhatIsOnTop) {
    Screen s;
    Canvas& canvas = s.canvas("main", 0);
    // Image alpha 0.5 times the canvas group's 0.5 is 0.25, and a quarter of 255 over black is
    // about 64.
    UIEngine::imageAt(canvas.sceneObject(), "half red", {0, 0, 50, 100}, {1, 0, 0, 0.5f});
    Image& grouped = UIEngine::imageAt(canvas.sceneObject(), "grouped", {50, 0, 50, 100}, {0, 1, 0, 1});
    // This image is opaque itself, so its quarter comes from its own group and the canvas group
    // multiplied together.
    grouped.sceneObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    canvas.sceneObject().addComponent<CanvasGroup>().setAlpha(0.5f); // and the canvas's own group
    Canvas& top = s.canvas("top", 1);
    UIEngine::imageAt(top.sceneObject(), "blue", {150, 0, 50, 100}, {0, 0, 1, 1});
    // Created after the top canvas but with a lower order. If creation order decided, white would
    // cover the blue.
    Canvas& under = s.canvas("under", -1);
    UIEngine::imageAt(under.sceneObject(), "white", {150, 0, 50, 100});
    s.draw();

    EXPECT_TRUE(near(s.at(10, 10), {64, 0, 0, 255})) << "alpha 0.5 under a group of 0.5";
    EXPECT_TRUE(near(s.at(60, 10), {0, 64, 0, 255})) << "two groups multiply";
    EXPECT_TRUE(near(s.at(120, 10), {0, 0, 0, 255})) << "nothing drawn there";
    EXPECT_TRUE(near(s.at(160, 10), {0, 0, 255, 255})) << "the higher sorting order draws last";
}

TEST(Drawing, SpriteRawImageUvAndFillKeepThePictureTheRightWayUp) {
    Screen s;
    Canvas& canvas = s.canvas();
    // 2 x 2 picture: bottom row red, green; top row blue, white (row 0 is the bottom).
    auto picture = std::make_shared<Texture>(2, 2);
    picture->setPixel32(0, 0, {255, 0, 0, 255});
    picture->setPixel32(1, 0, {0, 255, 0, 255});
    picture->setPixel32(0, 1, {0, 0, 255, 255});
    picture->setPixel32(1, 1, {255, 255, 255, 255});
    picture->apply();

    Image& sprite = UIEngine::imageAt(canvas.sceneObject(), "sprite", {0, 0, 100, 100});
    sprite.setSprite(picture);
    RawImage& raw = UIEngine::element(canvas.sceneObject(), "raw", {0, 0}, {0, 0}, {100, 0}, {50, 100})
                        .addComponent<RawImage>();
    // With the pivot in the lower-left corner, the position {100, 0} is that corner and the image
    // covers x 100 to 150.
    raw.rectTransform().setPivot({0, 0});
    raw.setTexture(picture);
    raw.setUvRect({0.5f, 0, 0.5f, 1}); // the right column only
    Image& fill = UIEngine::imageAt(canvas.sceneObject(), "fill", {150, 0, 50, 100}, {1, 1, 0, 1});
    fill.setType(Image::Type::Filled);
    fill.setFillMethod(Image::FillMethod::Vertical);
    // Half of the 100-pixel height is y 0 to 50, so the sample at y 20 is yellow and the one at y
    // 80 stays background.
    fill.setFillAmount(0.5f);
    s.draw();

    EXPECT_TRUE(near(s.at(10, 10), {255, 0, 0, 255})) << "bottom-left texel at the bottom-left";
    EXPECT_TRUE(near(s.at(90, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(near(s.at(10, 90), {0, 0, 255, 255}));
    EXPECT_TRUE(near(s.at(110, 10), {0, 255, 0, 255})) << "uv rect picks the right column";
    EXPECT_TRUE(near(s.at(110, 90), {255, 255, 255, 255}));
    EXPECT_TRUE(near(s.at(170, 20), {255, 255, 0, 255})) << "vertical fill from the bottom";
    EXPECT_TRUE(near(s.at(170, 80), {0, 0, 0, 255}));
}

TEST(Drawing, TextRendersHeadlessInItsAlignmentAndReRendersOnlyWhenItChanges) {
    Screen s;
    Canvas& canvas = s.canvas();
    // The anchors stretch the label over the whole canvas, so the alignment alone decides where
    // the glyphs land.
    SceneObject& box = UIEngine::element(canvas.sceneObject(), "label", {0, 0}, {1, 1});
    auto& text = box.addComponent<Text>("Hi");
    text.setFontSize(40);
    text.setColor(Color::white());
    text.setAlignment(TextAnchor::MiddleLeft);
    s.draw();

    ASSERT_TRUE(text.renderedTexture()) << "the shipped font was found and used";
    EXPECT_GT(s.litPixels({0, 0, 100, 100}), 50) << "glyphs on the left half";
    EXPECT_EQ(s.litPixels({100, 0, 100, 100}), 0) << "nothing on the right half";
    EXPECT_EQ(text.renderCount(), 1);

    // Neither change touches the glyphs themselves, so the texture from the first draw is used
    // again and the count stays at 1.
    text.setColor({1, 1, 0, 0.5f});
    text.transform().setLocalScale({1.2f, 1.2f, 1});
    s.draw();
    EXPECT_EQ(text.renderCount(), 1) << "colour and element scale only retint and stretch";

    // Several settings change before one draw, yet the count rises by just one: rendering waits
    // for the draw instead of following each setter.
    text.setAlignment(TextAnchor::LowerRight);
    text.setText("Hi!");
    text.transform().setLocalScale({1, 1, 1});
    s.draw();
    EXPECT_EQ(text.renderCount(), 2);
    EXPECT_GT(s.litPixels({100, 0, 100, 50}), 50) << "glyphs at the lower right";
    EXPECT_EQ(s.litPixels({0, 50, 200, 50}), 0);

    canvas.setScaleFactor(0.5f);
    s.draw();
    EXPECT_EQ(text.renderCount(), 3) << "a new canvas scale renders at the new pixel size";
    // The height is copied out now, because the next draw renders the text again at the larger
    // size.
    int smallHeight = text.renderedTexture()->height();
    canvas.setScaleFactor(1);
    s.draw();
    EXPECT_GT(text.renderedTexture()->height(), smallHeight);

    text.setFontStyle(Text::FontStyle::Bold);
    s.draw();
    // Two renders since the count was 3: one for the scale going back to 1 and one for the bold
    // style.
    EXPECT_EQ(text.renderCount(), 5);
    // Empty text has no glyphs to show, so the texture is dropped and not kept from the last draw.
    text.setText("");
    s.draw();
    EXPECT_FALSE(text.renderedTexture());
}

TEST(Drawing, TextWithAMissingFontLogsOnceAndDrawsNothing) {
    Screen s;
    // The capture has to exist before the first draw, which is when the font is looked for and the
    // message logged.
    LogCapture logged;
    Canvas& canvas = s.canvas();
    auto& text = canvas.sceneObject().createChild("label").addComponent<Text>("Hello");
    text.setFont("NoSuchFont");
    text.setColor(Color::white());
    s.draw();
    // New text forces another attempt to render, which must not log the missing font a second
    // time.
    text.setText("Hello again");
    s.draw();
    EXPECT_FALSE(text.renderedTexture());
    EXPECT_EQ(logged.count("cannot open font"), 1);
    // Nothing is lit anywhere, so no other font has stepped in for the missing one.
    EXPECT_EQ(s.litPixels({0, 0, 200, 100}), 0);
}

// The fonts belong to the engine: a fresh one opens (and reports) its fonts again, as a test
// that follows another sees them.
TEST(Drawing, EveryEngineHasItsOwnFonts) {
    // Each pass destroys its engine before the next begins. If the record of failed fonts outlived
    // the engine, the second pass would count 0 messages instead of 1.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("engine " + std::to_string(run + 1));
        Screen s;
        FontLibrary& fonts = FontLibrary::of(s.engine);
        EXPECT_EQ(&FontLibrary::of(s.engine), &fonts);
        // A new capture for each pass starts the count from zero, so the message of the first
        // engine cannot stand in for that of the second.
        LogCapture logged;
        Canvas& canvas = s.canvas();
        auto& text = canvas.sceneObject().createChild("label").addComponent<Text>("Hello");
        text.setFont("NoSuchFont");
        s.draw();
        EXPECT_EQ(logged.count("cannot open font"), 1);
    }
}

TEST(Drawing, SliderLaysOutItsFillAndTakesItsValueFromThePointer) {
    UIEngine ui(1000, 1000);
    Canvas& canvas = ui.canvas();
    Image& track = UIEngine::imageAt(canvas.sceneObject(), "slider", {100, 100, 800, 50});
    auto& slider = track.sceneObject().addComponent<Slider>();
    // The fill starts with no width and the full height of the track; the slider then sets its
    // width from the value.
    SceneObject& fill = UIEngine::element(track.sceneObject(), "fill", {0, 0}, {0, 1});
    fill.addComponent<Image>();
    slider.setFillRect(fill.getComponent<RectTransform>());
    std::vector<float> heard;
    Subscription s = slider.onValueChanged.subscribe([&](float v) { heard.push_back(v); });

    // Repeating a value tells nobody, and 7 is clamped to 1, so three calls give two
    // notifications.
    slider.setValue(0.25f);
    slider.setValue(0.25f);
    slider.setValue(7);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1}));
    slider.setValue(0.25f);
    Rect r = fill.getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.x, 100);
    // A quarter of the 800-pixel track, starting at the track's left edge.
    EXPECT_FLOAT_EQ(r.width, 200);

    // The value is the pointer's share of the track: (700 - 100) / 800 = 0.75. Dragging to 300
    // gives 200 / 800 = 0.25.
    ui.press({700, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    ui.move({300, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    ui.release({300, 120});

    slider.setInteractable(false);
    // The right end of the track would set the value to 1, so an unchanged 0.25 shows that the
    // press was ignored.
    ui.press({900, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
}

} // namespace
