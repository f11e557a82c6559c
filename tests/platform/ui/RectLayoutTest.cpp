/*
 * Checks where anchors, pivots, canvas scales and screen areas put elements, in screen pixels from
 * the bottom-left. A canvas turns the screen size into a scale factor, elements are laid out in
 * canvas units inside their parent's rectangle, and screenRect gives the result in pixels. Most
 * expectations are therefore written as units times the scale s. Other tests cover a canvas
 * limited to part of the screen, where pointer hits must agree with the layout, and a canvas
 * nested in another.
 */
#include "tests/support/UITestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;
using corvel::test::UIEngine;

namespace {

// Compares to a hundredth of a pixel, since the rectangles come from chains of float products.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float tolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

struct ScalerCase {
    // GoogleTest finds this by argument lookup and prints the screen size for a failing case
    // instead of raw bytes.
    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expectedScale;
};

// Test names must be unique and may hold only letters, digits and underscores, so the match is
// written in hundredths: 0.5 on 1536 x 2048 gives "1536x2048Match50".
std::string scalerCaseName(const testing::TestParamInfo<ScalerCase>& info) {
    const ScalerCase& c = info.param;
    // Indexed by the enum's value, so the order here must follow the declaration of
    // ScreenMatchMode.
    static const char* modes[] = {"Match", "Expand", "Shrink"};
    return std::to_string(c.width) + "x" + std::to_string(c.height) + modes[static_cast<int>(c.mode)] +
           std::to_string(static_cast<int>(c.match * 100));
}

class RectLayout : public testing::TestWithParam<ScalerCase> {};

// The game's canvases scale with the screen against a 1080 x 1920 reference.
TEST_P(RectLayout, AnchorsPivotAndScalerPlaceElementsOnTheScreen) {
    const ScalerCase c = GetParam();
    UIEngine ui(c.width, c.height);
    Canvas& canvas = ui.canvas();
    auto& scaler = canvas.sceneObject().addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080, 1920});
    scaler.setScreenMatchMode(c.mode);
    scaler.setMatchWidthOrHeight(c.match);

    const float s = c.expectedScale;
    const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
    // The rectangles below are built on this scale, so a wrong one ends the test here instead of
    // failing each of them.
    ASSERT_NEAR(canvas.scaleFactor(), s, 1e-4f);
    EXPECT_NEAR(canvas.transform().localScale().x, s, 1e-4f)
        << "pixels per canvas unit, where input code reads it";
    // The size is in canvas units: matched to the width, 1536 pixels at a scale of 1.422 are the
    // reference's 1080.
    EXPECT_NEAR(canvas.size().x, W / s, 0.01f);
    SceneObject& root = canvas.sceneObject();

    SceneObject& centred = UIEngine::element(root, "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    expectRect(centred.getComponent<RectTransform>()->screenRect(),
               {W / 2 - 50 * s, H / 2 - 50 * s, 100 * s, 100 * s}, "centred");

    SceneObject& full = root.createChild("full");
    full.addComponent<RectTransform>().stretchToParent();
    expectRect(full.getComponent<RectTransform>()->screenRect(), {0, 0, W, H}, "stretched");
    expectRect(RectTransform::resolve(root.createChild("no rect")).screenRect(), {0, 0, W, H},
               "no RectTransform fills the parent");

    // The pivot set next is the top-right corner, so the offset places that corner 20 units left
    // of and 30 below the screen's. The left edge is then 20 + 200 = 220 units in, and the bottom
    // edge 30 + 100 = 130 down.
    SceneObject& corner = UIEngine::element(root, "corner", {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    corner.getComponent<RectTransform>()->setPivot({1, 1});
    expectRect(corner.getComponent<RectTransform>()->screenRect(),
               {W - 220 * s, H - 130 * s, 200 * s, 100 * s}, "top-right corner");

    // The anchors span the width, so -40 is added to the parent's width, and the centred pivot
    // leaves 20 units free on each side. Vertically the anchors meet, so 150 is the height itself.
    SceneObject& strip = UIEngine::element(root, "strip", {0, 0}, {1, 0}, {0, 10}, {-40, 150});
    strip.getComponent<RectTransform>()->setPivot({0.5f, 0});
    expectRect(strip.getComponent<RectTransform>()->screenRect(), {20 * s, 10 * s, W - 40 * s, 150 * s},
               "bottom strip");

    // Nested: the child sits in its parent's rectangle, and the parent's scale (a bounce
    // tween) scales it about the parent's pivot.
    SceneObject& child = UIEngine::element(corner, "child", {0, 0}, {0, 0}, {10, 10}, {50, 20});
    child.getComponent<RectTransform>()->setPivot({0, 0});
    // Ten units inside the corner element, whose left and bottom edges are 220 and 130 units in:
    // 210 and 120.
    expectRect(child.getComponent<RectTransform>()->screenRect(), {W - 210 * s, H - 120 * s, 50 * s, 20 * s},
               "nested");
    // The pivot stays at 20 and 30 units from the screen's corner while distances from it double.
    // The child's left edge was 210 - 20 = 190 units away and is now 380, its bottom 90 and now
    // 180.
    corner.transform().setLocalScale({2, 2, 1});
    expectRect(child.getComponent<RectTransform>()->screenRect(),
               {W - 20 * s - 380 * s, H - 30 * s - 180 * s, 100 * s, 40 * s}, "nested under a scaled parent");
}

// On 1536 x 2048 the width ratio is 1.422 and the height ratio 1.067. A match of 0 takes the width
// and 1 the height, while Expand takes the smaller ratio and Shrink the larger.
INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayout,
    testing::Values(
        ScalerCase{1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        ScalerCase{1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        ScalerCase{1536, 2048, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1536.0f / 1080},
        ScalerCase{1536, 2048, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 2048.0f / 1920},
        // Halfway blends the logarithms: the geometric mean of both ratios.
        ScalerCase{1536, 2048, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f,
                   std::sqrt((1536.0f / 1080) * (2048.0f / 1920))},
        ScalerCase{1536, 2048, CanvasScaler::ScreenMatchMode::Expand, 0, 2048.0f / 1920},
        ScalerCase{1536, 2048, CanvasScaler::ScreenMatchMode::Shrink, 0, 1536.0f / 1080}),
    scalerCaseName);

TEST(RectLayoutBasics, CanvasWithoutScalerUsesItsOwnFactorAndScalerChangesApplyAtOnce) {
    UIEngine ui(1000, 2000);
    Canvas& canvas = ui.canvas();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    canvas.setScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(canvas.size().y, 1000);

    auto& scaler = canvas.sceneObject().addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Both ratios are 2, so the match does not matter. That equals the canvas's own factor, and
    // only the next reference, giving 4, shows the scaler at work.
    scaler.setReferenceResolution({500, 1000});
    EXPECT_FLOAT_EQ(canvas.transform().localScale().x, 2);
    scaler.setReferenceResolution({250, 500});
    EXPECT_FLOAT_EQ(canvas.transform().localScale().x, 4);
    scaler.setEnabled(false);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2) << "a disabled scaler leaves the canvas's own factor";
}

// A canvas over a part of the screen (bars at a tablet's sides) scales to that part, its
// elements land and take pointers there, and a shade that fills the screen reaches past it.
TEST(RectLayoutBasics, CanvasLaysOutInItsScreenAreaAndAShadeStillCoversTheScreen) {
    UIEngine ui(1536, 2048);
    Canvas& canvas = ui.canvas();
    auto& scaler = canvas.sceneObject().addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080, 1920});
    scaler.setMatchWidthOrHeight(0.5f);
    // Leaves a bar of 192 pixels on each side: 192 + 1152 + 192 = 1536.
    Rect area{192, 0, 1152, 2048};
    // Captures the rectangle by reference, so assigning to it later moves the canvas's area
    // without setting the function again.
    canvas.setScreenArea([&area](Vector2) { return area; });
    // The area's height gives the same ratio, 2048 / 1920, so a match of 0.5 changes nothing here.
    const float s = 1152.0f / 1080;
    EXPECT_NEAR(canvas.scaleFactor(), s, 1e-4f) << "scaled to the area, not to the screen";
    EXPECT_NEAR(canvas.size().x, 1080, 0.01f);

    SceneObject& root = canvas.sceneObject();
    SceneObject& top = UIEngine::element(root, "top", {0, 1}, {1, 1}, {0, -10}, {-20, 100});
    top.getComponent<RectTransform>()->setPivot({0.5f, 1});
    top.addComponent<Image>();
    // The width is 1080 - 20 = 1060 units, centred in the area, and the bottom lies 10 + 100 = 110
    // units below the top.
    expectRect(top.getComponent<RectTransform>()->screenRect(),
               {192 + 10 * s, 2048 - 110 * s, 1060 * s, 100 * s}, "a strip at the area's top");

    SceneObject& popup = UIEngine::element(root, "popup", {0, 0}, {1, 1});
    popup.transform().setLocalScale({0.5f, 0.5f, 1}); // an opening tween halfway
    SceneObject& shade = popup.createChild("shade");
    // Filling the screen overrides both the popup's half scale and the canvas's area, so the shade
    // keeps its size during the tween.
    shade.addComponent<RectTransform>().setFillsScreen(true);
    shade.addComponent<Image>();
    expectRect(shade.getComponent<RectTransform>()->screenRect(), {0, 0, 1536, 2048}, "the shade");

    // The shade was created after the strip and would win the first raycast, so its popup is
    // hidden for the next two checks.
    popup.setActive(false);
    // 50 units below the top falls within the strip, which runs from 10 to 110.
    EXPECT_EQ(ui.ui.raycast({700, 2048 - 50 * s}), &top) << "the strip takes a pointer in the area";
    EXPECT_EQ(ui.ui.raycast({100, 2048 - 50 * s}), nullptr) << "left of the area: the bar";
    popup.setActive(true);
    EXPECT_EQ(ui.ui.raycast({100, 2048 - 50 * s}), &shade) << "the shade takes pointers on the bars too";

    area = {}; // an area without size: the whole screen
    // Now the two ratios differ, so the match of 0.5 counts: the scale is about 1.232.
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt((1536.0f / 1080) * (2048.0f / 1920)), 1e-4f);
}

TEST(RectLayoutBasics, NestedCanvasIsLaidOutAsAnElementOfItsParent) {
    UIEngine ui(800, 600);
    Canvas& outer = ui.canvas("outer");
    outer.setScaleFactor(2);
    SceneObject& inner = UIEngine::element(outer.sceneObject(), "inner", {0, 0}, {0.5f, 1});
    auto& innerCanvas = inner.addComponent<Canvas>();
    EXPECT_FALSE(innerCanvas.isRootCanvas());
    // Anchors are shares of the parent, so half of 800 pixels is 400 whatever the scale: 200 units
    // times 2.
    expectRect(inner.getComponent<RectTransform>()->screenRect(), {0, 0, 400, 600}, "left half");
    EXPECT_EQ(ui.ui.canvases(), std::vector<Canvas*>{&outer}) << "only root canvases are drawn on their own";
}

} // namespace
