// The colour-picker panel: the pointer on its square reports the colour it picks, a colour
// set by code tells nobody, and a hidden panel neither draws nor takes the pointer.
#include "tests/support/UITestSupport.h"

#include "platform/ui/ColorPicker.h"
#include "platform/ui/ImmediateGui.h"

#include <gtest/gtest.h>

using namespace platform;
using corvel::test::UIEngine;

namespace {

// A 1000 x 1000 screen; the picker's square starts at (100, 100) from the top-left.
struct PickerOnScreen {
    UIEngine ui{1000, 1000, false};
    ImmediateGui& gui = ui.engine.addSystem<ImmediateGui>(ui.engine);
    ColorPicker& picker = [this]() -> ColorPicker& {
        auto& p = ui.engine.createObject("Picker").addComponent<ColorPicker>();
        p.area = {100, 100, 500, 500};
        return p;
    }();
    std::vector<Color> heard;
    Subscription listener = picker.onColorChanged.subscribe([this](Color c) { heard.push_back(c); });
    // Pointers count from the bottom of the screen.
    static Vector2 at(float x, float yFromTop) { return {x, 1000 - yFromTop}; }
};

} // namespace

TEST(ColorPicker, ThePointerOnTheSquareReportsThePickedColour) {
    PickerOnScreen p;
    p.picker.setColor({1, 0, 0, 0.5f});
    p.ui.engine.runFrame();
    EXPECT_TRUE(p.heard.empty()) << "a colour set by code tells nobody";
    ASSERT_FALSE(p.gui.drawnRects().empty());

    // The square (as tall as the width left beside the hue bar) is black at its lower-left corner.
    p.ui.press(PickerOnScreen::at(102, 550));
    p.ui.release(PickerOnScreen::at(102, 550));
    ASSERT_FALSE(p.heard.empty());
    const Color picked = p.heard.back();
    EXPECT_LT(picked.r + picked.g + picked.b, 0.1f);
    EXPECT_EQ(picked.a, 0.5f) << "alpha stays";
    EXPECT_EQ(p.picker.color(), picked);

    // Its upper-right corner is the pure hue the picker holds: red.
    p.heard.clear();
    p.ui.press(PickerOnScreen::at(556, 102));
    p.ui.release(PickerOnScreen::at(556, 102));
    ASSERT_FALSE(p.heard.empty());
    EXPECT_GT(p.heard.back().r, 0.9f);
    EXPECT_LT(p.heard.back().g + p.heard.back().b, 0.3f);
}

TEST(ColorPicker, AHiddenPickerNeitherDrawsNorHears) {
    PickerOnScreen p;
    p.picker.setVisible(false);
    EXPECT_FALSE(p.picker.visible());
    p.ui.engine.runFrame();
    EXPECT_TRUE(p.gui.drawnRects().empty());
    p.ui.press(PickerOnScreen::at(102, 550));
    p.ui.release(PickerOnScreen::at(102, 550));
    EXPECT_TRUE(p.heard.empty());

    p.picker.setVisible(true);
    p.ui.engine.runFrame();
    EXPECT_FALSE(p.gui.drawnRects().empty()) << "shown again";
}
