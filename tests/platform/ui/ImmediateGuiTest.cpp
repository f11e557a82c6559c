/*
 * Checks how an immediate-mode GUI drawn over a game canvas shares pointers and pixels with the
 * game. The GUI claims a pointer by the rectangles it drew in its last pass, so the scene runs one
 * frame before any input arrives. Clicks on the GUI are counted inside a pass, while a recorder on
 * the full-screen image notes what reaches the game; comparing the two shows who owned the
 * pointer.
 */
#include "tests/support/UITestSupport.h"

#include "platform/render/Display.h"
#include "platform/ui/ImmediateGui.h"

#include <gtest/gtest.h>

using namespace platform;
using corvel::test::PressRecorder;
using corvel::test::UIEngine;

namespace {

// A game canvas covered by one image that records presses, and a debug GUI over it with one
// button at the top-left quarter (pixels from the top) and a label beside it.
struct GuiOverGame {
    UIEngine ui{1000, 1000, true};
    ImmediateGui& gui = ui.engine.addSystem<ImmediateGui>(ui.engine);
    std::vector<std::string> journal;
    int clicks = 0;
    bool drawing = true;
    // button returns true in the pass that sees its click, so clicks can only rise while a frame
    // runs. With drawing off the pass still happens but leaves no rectangles.
    Subscription pass = gui.onGui.subscribe([this] {
        if (!drawing) return;
        if (gui.button({0, 0, 500, 500}, "Press", {40, GuiAlignment::MiddleCenter, false})) ++clicks;
        gui.label({500, 0, 500, 100}, "Label", {30, GuiAlignment::MiddleLeft, true});
    });
    GuiOverGame() {
        Canvas& canvas = ui.canvas();
        UIEngine::imageAt(canvas.sceneObject(), "game", {0, 0, 1000, 1000}, {0, 0, 1, 1})
            .sceneObject()
            .addComponent<PressRecorder>(journal, "game");
        ui.engine.runFrame(); // the first pass: the GUI has drawn once
    }
    // Screen positions from the top-left, as the GUI draws; pointers count from the bottom.
    Vector2 at(float x, float yFromTop) const { return {x, 1000 - yFromTop}; }
};

} // namespace

TEST(ImmediateGui, APointerThatGoesDownWhereTheGuiDrewBelongsToTheGui) {
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
        std::vector<std::string> game;
    };
    // Positions here count from the top: the button covers 0 to 500 both ways, and the label x 500
    // to 1000 in the top 100 pixels.
    const std::vector<Case> cases = {
        {"press and release on the button", {250, 250}, {260, 240}, 1, {}},
        {"press on the button, release off it", {250, 250}, {750, 750}, 0, {}},
        {"press on the label", {700, 50}, {700, 50}, 0, {}},
        {"press where the GUI did not draw",
         {750, 750},
         {750, 750},
         0,
         {"game.down", "game.up", "game.click"}},
        // The game's image lies under the button too: the game keeps its own pointer.
        {"press off the GUI, release on the button",
         {750, 750},
         {250, 250},
         0,
         {"game.down", "game.up", "game.click"}},
    };
    for (const Case& c : cases) {
        GuiOverGame g;
        const GuiOverGame& ref = g;
        // at flips the height, so a row's (250, 100) would go to the engine as (250, 900).
        g.ui.press(ref.at(c.down.x, c.down.y), 3);
        g.ui.move(ref.at(c.up.x, c.up.y), 3);
        g.ui.release(ref.at(c.up.x, c.up.y), 3);
        // Without this frame no pass would follow the release, and the button could not report its
        // click.
        g.ui.engine.runFrame();
        EXPECT_EQ(g.clicks, c.clicks) << c.what;
        EXPECT_EQ(g.journal, c.game) << c.what;
    }
}

TEST(ImmediateGui, APressAndReleaseInOneFrameStillClicks) {
    GuiOverGame g;
    // Both events are queued before any frame runs, so the GUI never sees a pass with the button
    // held down.
    g.ui.engine.queuePointer({-1, PointerPhase::Down, g.at(100, 100)});
    g.ui.engine.queuePointer({-1, PointerPhase::Up, g.at(100, 100)});
    // Running more frames than needed also shows that the one click is not reported again in later
    // passes.
    for (int i = 0; i < 3; ++i)
        g.ui.engine.runFrame();
    EXPECT_EQ(g.clicks, 1);
    EXPECT_TRUE(g.journal.empty());
}

TEST(ImmediateGui, TakesNothingWhereItStoppedDrawing) {
    GuiOverGame g;
    g.drawing = false;
    // This frame replaces the rectangles left by the first pass with none, which is what frees the
    // area for the game.
    g.ui.engine.runFrame();
    EXPECT_TRUE(g.gui.drawnRects().empty());
    g.ui.press(g.at(250, 250));
    g.ui.release(g.at(250, 250));
    EXPECT_EQ(g.clicks, 0);
    EXPECT_EQ(g.journal, (std::vector<std::string>{"game.down", "game.up", "game.click"}));
}

TEST(ImmediateGui, DrawsAfterTheGamesInterfaceAndOnlyWhereItDraws) {
    GuiOverGame g;
    g.ui.engine.requestRender();
    g.ui.engine.runFrame();
    Display& display = *g.ui.engine.service<platform::Display>();
    const Color32 game = display.readPixel(900, 900);
    EXPECT_EQ(game, (Color32{0, 0, 255, 255})) << "the game's image where the GUI did not draw";
    // The caption is centred in a box of 500 by 500, so a pixel near the corner shows the button's
    // face and not its letters.
    const Color32 button = display.readPixel(20, 20);
    EXPECT_NE(button, game) << "the button's face covers the game's image";
    // The rectangles come in the order of the draw calls, in the GUI's own coordinates from the
    // top.
    EXPECT_EQ(g.gui.drawnRects(), (std::vector<Rect>{{0, 0, 500, 500}, {500, 0, 500, 100}}));
}
