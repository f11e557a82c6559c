/*
 * Pointer events are pushed through a real UI engine, and the results are read back through the
 * static functions of InputManager. A press or move lands on the ShotArea, MobileInputs reads that
 * pad, and the manager converts the values to canvas units or screen fractions. The static
 * functions answer from one live instance, so the tests also cover what they return when it is
 * inactive, replaced or gone. The last test stands apart and checks how the drag threshold is
 * scaled to the screen's density.
 */
#include "tests/support/UITestSupport.h"

#include "input/DragTresholdUtil.h"
#include "input/InputManager.h"
#include "input/MobileInputs.h"
#include "input/ShotArea.h"

#include <gtest/gtest.h>

using namespace platform;
using Game::InputManager;

namespace {

// The main scene's input set-up: a canvas of scale 2 holding the drag pad and its reader,
// and the manager on its own object. Frames last 0.02 s.
struct Scene : corvel::test::UIEngine {
    // These members are initialised in the order written, and each builds on an earlier one: the
    // pad is a child of the canvas, and its reader sits on the pad's own object.
    Canvas& ui = canvas();
    MobileJoyPad::ShotArea& area =
        ui.sceneObject().createChild("ShotArea").addComponent<MobileJoyPad::ShotArea>();
    Game::MobileInputs& inputs = area.sceneObject().addComponent<Game::MobileInputs>();
    InputManager& manager = engine.createObject("InputManager").addComponent<InputManager>();

    Scene() {
        // 1 / 50 gives the 0.02 s frame on which the smoothing figures depend.
        engine.time().targetFrameRate = 50;
        ui.setScaleFactor(2);
        inputs.setShotArea(&area);
        manager.setMobileInputs(&inputs);
        manager.setCanvas(&ui);
    }
};

TEST(InputManager, ReadsThePadInPixelsCanvasUnitsAndScreenFractions) {
    Scene s;
    ASSERT_EQ(InputManager::singleton(), &s.manager);
    s.press({400, 800});
    EXPECT_TRUE(InputManager::Touching());
    EXPECT_EQ(InputManager::StartPosRaw(), (Vector2{400, 800}));
    EXPECT_EQ(InputManager::StartPos(), (Vector2{200, 400})) << "canvas scale 2";
    EXPECT_NEAR(InputManager::StartPosScreen().x, 400.0f / 1080, 1e-6f);
    EXPECT_FALSE(InputManager::IsMoving());
    s.move({500, 700});
    EXPECT_TRUE(InputManager::IsMoving());
    // The axis is start minus last position, so it points back towards the press: (400 - 500, 800
    // - 700) = (-100, 100).
    EXPECT_EQ(InputManager::AxisRaw(), (Vector2{-100, 100}));
    EXPECT_EQ(InputManager::Axis(), (Vector2{-50, 50}));
    EXPECT_EQ(InputManager::LastPos(), (Vector2{250, 350}));
    EXPECT_EQ(InputManager::LastPosRaw(), (Vector2{500, 700}));
    // Each axis is divided by its own screen dimension, y by the height of 1920 and x by the width
    // of 1080.
    EXPECT_NEAR(InputManager::AxisScreen().y, 100.0f / 1920, 1e-6f);
}

TEST(InputManager, InactiveManagerReportsNothingAndItsPadHearsNothing) {
    Scene s;
    s.press({400, 800});
    s.move({500, 700});
    InputManager::SetActive(false);
    EXPECT_FALSE(s.area.sceneObject().activeSelf()) << "the reader's object goes inactive";
    EXPECT_FALSE(InputManager::Touching());
    EXPECT_FALSE(InputManager::IsMoving());
    EXPECT_EQ(InputManager::StartPosScreen(), (Vector2{}));
    EXPECT_EQ(InputManager::Axis(), (Vector2{}));
    EXPECT_EQ(InputManager::LerpedPos(), (Vector2{}));
    // This release and the press after it happen while the pad's object is inactive, so neither
    // may change its finger count or start position.
    s.release({500, 700});
    s.press({100, 100}, 1);
    EXPECT_EQ(s.area.StartPos(), (Vector2{400, 800})) << "the pad received nothing while inactive";

    InputManager::SetActive(true);
    // Finger 1 went down unheard, so its release arrives without a matching press. It must not
    // leave a count that reads as touching.
    s.release({100, 100}, 1);
    EXPECT_FALSE(InputManager::Touching()) << "the finger lifted while inactive is not counted on";
    // Only the first finger down sets the start. Had finger 0 still been counted, this press would
    // have been a second one and the start would have stayed at (400, 800).
    s.press({300, 300}, 2);
    EXPECT_TRUE(InputManager::Touching());
    EXPECT_EQ(InputManager::StartPosRaw(), (Vector2{300, 300})) << "a fresh press, not a second finger";
}

TEST(InputManager, SmoothedPositionFollowsTheMovingPointerByFrameTimeTimesSpeed) {
    Scene s;
    s.press({100, 100});
    s.engine.runFrame();
    EXPECT_EQ(InputManager::LerpedPos(), (Vector2{})) << "no movement, no smoothing";

    s.move({500, 900}); // last position (250, 450) in canvas units; 2 % per frame of 0.02 s
    // Each frame covers 2 % of the remaining distance, not of the whole. For y the first step
    // gives 450 x 0.02 = 9, the second 9 + (450 - 9) x 0.02 = 17.82.
    Vector2 target{250, 450};
    Vector2 expected = target * 0.02f;
    EXPECT_NEAR(InputManager::LerpedPos().x, expected.x, 1e-3f);
    s.engine.runFrame();
    expected += (target - expected) * 0.02f;
    EXPECT_NEAR(InputManager::LerpedPos().y, expected.y, 1e-3f);

    s.release({500, 900});
    // Taken after the release, so the comparison covers just the idle frame that follows.
    Vector2 held = InputManager::LerpedPos();
    s.engine.runFrame();
    EXPECT_EQ(InputManager::LerpedPos(), held) << "stays where it is once the pointer stops";

    s.manager.setLerpSpeed(50); // 0.02 s x 50 = 1: straight to the last position
    // With a factor of 1 the held value drops out entirely, and the result is (300, 100) / 2 =
    // (150, 50).
    s.press({100, 100});
    s.move({300, 100});
    EXPECT_EQ(InputManager::LerpedPos(), (Vector2{150, 50}));
}

TEST(InputManager, SecondManagerRemovesItselfAndADestroyedOneMakesRoom) {
    Scene s;
    SceneObject& other = s.engine.createObject("Another");
    other.addComponent<InputManager>();
    // The surplus component is looked for only after a frame has run; its object stays usable and
    // hosts the new manager further down.
    s.engine.runFrame();
    EXPECT_EQ(other.getComponent<InputManager>(), nullptr) << "the component went, not its object";
    EXPECT_EQ(InputManager::singleton(), &s.manager);

    s.engine.destroy(s.manager.sceneObject());
    s.engine.runFrame();
    EXPECT_EQ(InputManager::singleton(), nullptr);
    // With no instance left, the static call has to answer false instead of reaching through a
    // null singleton.
    EXPECT_FALSE(InputManager::Touching());
    auto& next = other.addComponent<InputManager>();
    // No frame runs in between: a new manager takes the free place as soon as it is added.
    EXPECT_EQ(InputManager::singleton(), &next);
}

TEST(InputManager, InvertShootDirectionIsReadAndWrittenThroughTheLiveInstance) {
    Scene s;
    EXPECT_FALSE(InputManager::InvertShootDirection());
    InputManager::SetInvertShootDirection(true);
    EXPECT_TRUE(InputManager::InvertShootDirection());
}

TEST(DragTresholdUtil, RaisesTheThresholdOnDenseScreensOnly) {
    struct Case {
        int threshold;
        float dpi;
        int expected;
    };
    // The expected values follow threshold x dpi / 160, cut to a whole number: 10 x 200 / 160 =
    // 12.5 gives 12, and 7 x 333 / 160 = 14.57 gives 14. Below 160 dpi the product would shrink
    // the threshold (120 dpi would give 7), so the original is kept, as it is for a dpi of 0.
    for (const Case& c : {Case{10, 480, 30}, Case{10, 120, 10}, Case{10, 160, 10}, Case{10, 0, 10},
                          Case{10, 200, 12}, Case{7, 333, 14}})
        EXPECT_EQ(Game::DragTresholdUtil::AdaptedThreshold(c.threshold, c.dpi), c.expected)
            << c.threshold << " px at " << c.dpi << " dpi";

    corvel::test::UIEngine ui;
    ui.ui.setScreenDpi(480);
    ui.engine.createObject("DragTreshold").addComponent<Game::DragTresholdUtil>();
    EXPECT_EQ(ui.ui.eventSystem().pixelDragThreshold(), 10)
        << "adapted before the first frame, not at creation";
    ui.engine.runFrame();
    EXPECT_EQ(ui.ui.eventSystem().pixelDragThreshold(), 30);
    // A second adaptation would start from 30 and reach 90, so this frame shows that the result is
    // not scaled again.
    ui.engine.runFrame();
    EXPECT_EQ(ui.ui.eventSystem().pixelDragThreshold(), 30) << "once only";
}

} // namespace
