/*
 * Simulated fingers go through the event system to a ShotArea, and the tests compare its state
 * with the events it raised. The pad keeps one start position, set by the first finger, and a
 * finger count that decides when press and release are raised. Pausing and resuming the
 * application interferes with that count, which is why lifts that arrive late have their own test.
 * The final two tests attach an OptimizedShotAreaEvent, which passes each finger's down and up on
 * to shared signals, and check it both fully and partly wired.
 */
#include "tests/support/UITestSupport.h"

#include "input/OptimizedShotAreaEvent.h"
#include "input/ShotArea.h"
#include "platform/core/Log.h"
#include "shared/ActionEvent.h"

#include <gtest/gtest.h>

using namespace platform;
using MobileJoyPad::ShotArea;

namespace {

// A drag pad over a 1080 x 1920 screen, fed through the real event system, counting
// every event it raises.
struct Pad : corvel::test::UIEngine {
    // Initialised through makeArea() before the counters and lists below exist, so that function
    // may use only the UIEngine base and not the other members.
    ShotArea& area;
    int presses = 0, optimizedPresses = 0, releases = 0, optimizedReleases = 0;
    std::vector<Vector2> moves, movesScreen;
    // Declared last and therefore destroyed first, so the handles go before the counters and lists
    // their callbacks write to. The callbacks capture this, so a Pad must stay where it was built.
    std::vector<Subscription> subscriptions;

    Pad() : UIEngine(1080, 1920), area(makeArea()) {
        subscriptions.push_back(area.onPress.subscribe([this] { ++presses; }));
        subscriptions.push_back(area.onOptimizedPress.subscribe([this] { ++optimizedPresses; }));
        subscriptions.push_back(area.onRelease.subscribe([this] { ++releases; }));
        subscriptions.push_back(area.onOptimizedRelease.subscribe([this] { ++optimizedReleases; }));
        subscriptions.push_back(area.onValueChange.subscribe([this](Vector2 v) { moves.push_back(v); }));
        subscriptions.push_back(
            area.onValueChangeScreen.subscribe([this](Vector2 v) { movesScreen.push_back(v); }));
    }
    ShotArea& makeArea() {
        SceneObject& o = canvas().sceneObject().createChild("ShotArea");
        return o.addComponent<ShotArea>();
    }
};

TEST(ShotArea, DragGivesTheVectorBackTowardsThePressInPixelsAndScreenFractions) {
    Pad pad;
    pad.press({100, 200});
    EXPECT_TRUE(pad.area.Touching());
    EXPECT_EQ(pad.area.StartPos(), (Vector2{100, 200}));
    EXPECT_NEAR(pad.area.StartPosScreen().x, 100.0f / 1080, 1e-6f);
    EXPECT_EQ(pad.presses, 1);
    EXPECT_EQ(pad.optimizedPresses, 1);

    pad.move({160, 180});
    // Start minus current position: (100 - 160, 200 - 180) = (-60, 20).
    EXPECT_EQ(pad.area.axis(), (Vector2{-60, 20}));
    // -60 / 1080 = -0.0556 across the width, and below 20 / 1920 = 0.0104 along the height.
    EXPECT_NEAR(pad.area.axisScreen().x, -0.0556f, 1e-4f);
    EXPECT_NEAR(pad.area.axisScreen().y, 0.0104f, 1e-4f);
    EXPECT_TRUE(pad.area.Moved());
    EXPECT_EQ(pad.area.LastPos(), (Vector2{160, 180}));
    EXPECT_EQ(pad.moves, (std::vector<Vector2>{{-60, 20}}));
    ASSERT_EQ(pad.movesScreen.size(), 1u);

    pad.release({170, 170});
    EXPECT_FALSE(pad.area.Touching());
    EXPECT_EQ(pad.area.axis(), (Vector2{}));
    EXPECT_FALSE(pad.area.Moved());
    // The release stores its own position even though it clears the axis, so the last position is
    // no longer the one from the drag.
    EXPECT_EQ(pad.area.LastPos(), (Vector2{170, 170}));
    EXPECT_EQ(pad.area.StartPos(), (Vector2{100, 200})) << "the start survives the release";
    EXPECT_EQ(pad.releases, 1);
    EXPECT_EQ(pad.optimizedReleases, 1);
}

TEST(ShotArea, PressAndReleaseWithoutDragLeaveTheAxisAtZero) {
    Pad pad;
    pad.press({500, 500});
    // The pointer travels about 5.8 pixels, less than the threshold of 10.
    pad.move({505, 503}); // inside the drag threshold: no drag reaches the pad
    EXPECT_FALSE(pad.area.Moved());
    EXPECT_EQ(pad.area.LastPos(), (Vector2{})) << "a press does not touch the last position";
    pad.release({505, 503});
    EXPECT_EQ(pad.area.axis(), (Vector2{}));
    EXPECT_FALSE(pad.area.Moved());
    // The release writes the last position even when no drag came before it.
    EXPECT_EQ(pad.area.LastPos(), (Vector2{505, 503}));
    EXPECT_TRUE(pad.moves.empty());
}

TEST(ShotArea, SecondFingerOnlyCountsAndTheLastFingerUpReleases) {
    Pad pad;
    pad.press({100, 100}, 0);
    pad.press({900, 100}, 1);
    EXPECT_EQ(pad.area.touches(), 2);
    EXPECT_EQ(pad.presses, 1);
    EXPECT_EQ(pad.area.StartPos(), (Vector2{100, 100})) << "the first finger's start stays";

    pad.move({900, 300}, 1);
    // Finger 1 is measured from finger 0's press: (100 - 900, 100 - 300) = (-800, -200), not from
    // its own start, which would give (0, -200).
    EXPECT_EQ(pad.area.axis(), (Vector2{-800, -200})) << "any finger drags against the first one's start";

    pad.release({100, 100}, 0);
    EXPECT_EQ(pad.releases, 0);
    EXPECT_TRUE(pad.area.Touching());
    // The axis and the moved flag are cleared only when the count reaches zero, so a lift with
    // another finger still down leaves the drag intact.
    EXPECT_TRUE(pad.area.Moved()) << "the release that leaves fingers down changes nothing else";
    pad.release({900, 300}, 1);
    EXPECT_EQ(pad.releases, 1);
    EXPECT_EQ(pad.optimizedReleases, 1);
    EXPECT_EQ(pad.area.touches(), 0);
}

TEST(ShotArea, EachFingerCountsOnTheHalfItWentDownOn) {
    Pad pad;
    int downs = 0, ups = 0;
    // The finger signals fire for every finger, unlike onPress and onRelease, which follow the
    // first down and the last up. The handles are kept in locals so the subscriptions last through
    // the test.
    auto down = pad.area.onOptimizedFingerDown.subscribe([&] { ++downs; });
    auto up = pad.area.onOptimizedFingerUp.subscribe([&] { ++ups; });
    pad.press({100, 100}, 0);
    pad.press({900, 100}, 1);
    // Half of 1080 is 540, and both comparisons are strict, so this finger joins neither side
    // count yet still raises a finger-down.
    pad.press({540, 100}, 2); // exactly the middle: neither half
    EXPECT_EQ(pad.area.fingersOnLeft(), 1);
    EXPECT_EQ(pad.area.fingersOnRight(), 1);
    pad.move({100, 300}, 1); // dragged across the middle, it still counts where it began
    EXPECT_EQ(pad.area.fingersOnRight(), 1);
    pad.release({100, 100}, 0);
    EXPECT_EQ(pad.area.fingersOnLeft(), 0);
    EXPECT_EQ(pad.area.fingersOnRight(), 1);
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(pad.presses, 1);
    EXPECT_EQ(pad.releases, 0);

    // Fingers 1 and 2 are still down here. The resume clears the side counts, since a lift during
    // the pause may never be reported.
    pad.engine.setApplicationPaused(true);
    pad.engine.setApplicationPaused(false);
    EXPECT_EQ(pad.area.fingersOnRight(), 0) << "fingers lifted while away are forgotten";
}

TEST(ShotArea, FingerHeldThroughAPauseReleasesOnceAfterTheResume) {
    Pad pad;
    pad.press({100, 100});
    pad.engine.setApplicationPaused(true);
    EXPECT_EQ(pad.area.touches(), 1) << "going into the pause changes nothing";
    pad.engine.setApplicationPaused(false);
    EXPECT_EQ(pad.area.touches(), 0);
    EXPECT_EQ(pad.releases, 0) << "the resume raises no release";

    // The resume already set the count to 0, so this late lift takes it to -1. That still counts
    // as the last finger up and raises the release, and the count is then put back to 0. Left at
    // -1, it would make the next press reach only 0 instead of 1.
    pad.release({120, 100});
    EXPECT_EQ(pad.area.touches(), 0) << "the count went to -1 and back to 0";
    EXPECT_EQ(pad.releases, 1);
    EXPECT_EQ(pad.optimizedReleases, 1);
    EXPECT_EQ(pad.area.LastPos(), (Vector2{120, 100}));
}

TEST(OptimizedShotAreaEvent, ForwardsPressAndReleaseToTheSignalsUntilDestroyed) {
    Pad pad;
    auto onPress = std::make_shared<Game::ActionEvent>();
    auto onRelease = std::make_shared<Game::ActionEvent>();
    int pressed = 0, released = 0;
    onPress->Event.add([&] { ++pressed; });
    onRelease->Event.add([&] { ++released; });

    // The forwarder lives on its own object, so it can be destroyed later while the pad carries
    // on.
    SceneObject& bridge = pad.engine.createObject("bridge");
    auto& forwarder = bridge.addComponent<Game::OptimizedShotAreaEvent>();
    // The pad and both signals are set before the first frame, because start() is where the
    // forwarder picks up its wiring.
    forwarder.setShotArea(&pad.area);
    forwarder.setOnPress(onPress);
    forwarder.setOnRelease(onRelease);

    pad.press({100, 100}); // start() runs earlier in this frame than the pointer events
    pad.press({200, 100}, 1);
    pad.release({200, 100}, 1);
    pad.release({100, 100});
    // Every finger goes through, so a second thumb reaches its flipper.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 2);
    EXPECT_EQ(pad.optimizedPresses, 1) << "the pad's own press is still the first finger's";

    pad.engine.destroy(bridge);
    // This frame lets the destruction finish before the next press, which must no longer reach the
    // signals.
    pad.engine.runFrame();
    pad.press({100, 100});
    pad.release({100, 100});
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 2);
    EXPECT_EQ(pad.optimizedPresses, 2) << "the pad's other listeners stay";
}

TEST(OptimizedShotAreaEvent, MissingWiringIsLoggedAndHarmless) {
    Pad pad;
    // The capture has to exist before the first press, since the warnings come once a frame starts
    // the components.
    LogCapture logged;
    auto& forwarder = pad.engine.createObject("bridge").addComponent<Game::OptimizedShotAreaEvent>();
    forwarder.setShotArea(&pad.area);
    // This forwarder has a pad and a release signal but no press signal, while the next one has
    // nothing at all. The two cases produce different warnings.
    forwarder.setOnRelease(std::make_shared<Game::ActionEvent>());
    pad.engine.createObject("lonely").addComponent<Game::OptimizedShotAreaEvent>();
    pad.press({100, 100});
    pad.release({100, 100});
    EXPECT_TRUE(logged.contains(LogLevel::Warning, "no press signal"));
    EXPECT_TRUE(logged.contains(LogLevel::Warning, "no shot area"));
    // The gap in the wiring does not stop the pad from notifying its other listeners.
    EXPECT_EQ(pad.releases, 1);
}

} // namespace
