/*
 * Sends pointer and key input through a small UI scene and checks which elements receive which
 * events, and in what order. Recorder components append entries such as "front.down" to a Journal
 * the test owns, so comparing the whole Journal also proves that nothing else was delivered. The
 * table tests build a new scene for each row, apply the row's change or gesture, and then look at
 * the result. The rest covers drag thresholds, several pointers at once, button clicks and tints,
 * the Back key, and a handler that destroys its own object.
 */
#include "tests/support/UITestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

using namespace platform;
using corvel::test::DragRecorder;
using corvel::test::PressRecorder;
using corvel::test::UIEngine;

namespace {

using Journal = std::vector<std::string>;

// Two overlapping images on one canvas: "back" (created first) and "front" on top of it.
struct Overlap {
    // The order of these members matters: the initialisers run from top to bottom, so the engine
    // must exist before the canvas, and the canvas before the images placed on it.
    UIEngine ui{1000, 1000};
    Journal journal;
    Canvas& canvas = ui.canvas();
    // Rectangles are x, y, width, height. Back spans 0 to 600 and front 300 to 900 on both axes,
    // so they share the square from 300 to 600, where the test presses.
    Image& back = UIEngine::imageAt(canvas.sceneObject(), "back", {0, 0, 600, 600});
    Image& front = UIEngine::imageAt(canvas.sceneObject(), "front", {300, 300, 600, 600});
    Overlap() {
        back.sceneObject().addComponent<PressRecorder>(journal, "back");
        front.sceneObject().addComponent<PressRecorder>(journal, "front");
    }
};

// Each row changes the overlap in one way and names the single element that should then get the
// press. An empty expected list means the press reaches nobody.
TEST(PointerRouting, PressGoesToTheTopmostRaycastTargetOnly) {
    struct Case {
        const char* what;
        std::function<void(Overlap&)> setUp;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"later sibling is on top", [](Overlap&) {}, {"front.down"}},
        {"transparent image still catches", [](Overlap& o) { o.front.setAlpha(0); }, {"front.down"}},
        {"not a raycast target", [](Overlap& o) { o.front.setRaycastTarget(false); }, {"back.down"}},
        {"inactive object", [](Overlap& o) { o.front.sceneObject().setActive(false); }, {"back.down"}},
        {"group that lets pointers through",
         [](Overlap& o) { o.front.sceneObject().addComponent<CanvasGroup>().setBlocksRaycasts(false); },
         {"back.down"}},
        {"group that blocks (invisible, still blocking)",
         [](Overlap& o) { o.front.sceneObject().addComponent<CanvasGroup>().setAlpha(0); },
         {"front.down"}},
        {"group on the parent of the front",
         [](Overlap& o) {
             // The group sits on a new parent rather than on the image itself, so this row passes
             // only if the raycast also honours groups further up the hierarchy.
             SceneObject& panel = o.canvas.sceneObject().createChild("panel");
             panel.addComponent<CanvasGroup>().setBlocksRaycasts(false);
             o.front.transform().setParent(&panel.transform(), false);
         },
         {"back.down"}},
        {"higher sorting order wins over later creation",
         [](Overlap& o) {
             // The second canvas is made later and its cover fills the whole screen, so creation
             // order alone would give it the press. Order 5 against 1 keeps front on top.
             o.canvas.setSortingOrder(5);
             Canvas& below = o.ui.canvas("below", 1);
             UIEngine::imageAt(below.sceneObject(), "cover", {0, 0, 1000, 1000})
                 .sceneObject()
                 .addComponent<PressRecorder>(o.journal, "cover");
         },
         {"front.down"}},
        {"canvas with raycasts off", [](Overlap& o) { o.canvas.setRaycastEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        // A new scene for every row keeps one row's groups, flags and journal entries out of the
        // next.
        Overlap o;
        c.setUp(o);
        // The point (450, 450) lies inside both images. There is no release, so the journal can
        // hold at most the down events.
        o.ui.press({450, 450});
        EXPECT_EQ(o.journal, c.expected) << c.what;
    }
}

// The ray and the event can end at different objects: the ray reports the topmost image, while the
// press, release and click climb from there to the first parent with a handler.
TEST(PointerRouting, ElementWithoutHandlersPassesThePressToItsNearestHandlingParent) {
    UIEngine ui(1000, 1000);
    Journal journal;
    Canvas& canvas = ui.canvas();
    Image& panel = UIEngine::imageAt(canvas.sceneObject(), "panel", {0, 0, 1000, 1000});
    panel.sceneObject().addComponent<PressRecorder>(journal, "panel");
    SceneObject& label = panel.sceneObject().createChild("label");
    label.addComponent<Image>(); // fills the panel, has no handler of its own
    ui.press({10, 10});
    ui.release({10, 10});
    EXPECT_EQ(journal, (Journal{"panel.down", "panel.up", "panel.click"}));
    EXPECT_EQ(ui.ui.eventSystem().raycast({10, 10}), &label) << "the ray itself stops at the child";
}

TEST(PointerRouting, DragStartsOnlyAtTheThresholdAndReportsPositionsAndDeltas) {
    UIEngine ui(1000, 1000);
    Journal journal;
    Canvas& canvas = ui.canvas();
    Image& pad = UIEngine::imageAt(canvas.sceneObject(), "pad", {0, 0, 1000, 1000});
    auto& drags = pad.sceneObject().addComponent<DragRecorder>(journal, "pad");
    pad.sceneObject().addComponent<PressRecorder>(journal, "pad");
    // The distances below are chosen around a threshold of 10, so the test stops here if the
    // default ever changes.
    ASSERT_EQ(ui.ui.eventSystem().pixelDragThreshold(), 10);

    // Pointer 3 is used instead of the default so that the id check further down proves the event
    // carries the id it was given.
    ui.press({100, 100}, 3);
    ui.move({106, 107}, 3); // 9.2 px away: still a press
    EXPECT_EQ(journal, (Journal{"pad.down"}));
    ui.move({106, 108}, 3); // exactly 10 px: the drag begins and the first drag is delivered
    ui.move({120, 108}, 3);
    ui.release({130, 100}, 3);
    EXPECT_EQ(journal,
              (Journal{"pad.down", "pad.begin", "pad.drag", "pad.drag", "pad.up", "pad.click", "pad.end"}))
        << "the pad takes both press and drag, so the drag does not cancel its press";
    // The four recorded events are begin, two drags and end, so index 1 is the first drag and
    // index 3 the end.
    ASSERT_EQ(drags.events.size(), 4u);
    EXPECT_EQ(drags.events[1].position, (Vector2{106, 108}));
    EXPECT_EQ(drags.events[1].pressPosition, (Vector2{100, 100}));
    // The delta counts from the previous move, not from the press: (106, 107) to (106, 108) gives
    // (0, 1), although that previous move delivered no drag.
    EXPECT_EQ(drags.events[1].delta, (Vector2{0, 1}));
    // From x 106 to x 120 at the same height gives (14, 0).
    EXPECT_EQ(drags.events[2].delta, (Vector2{14, 0}));
    EXPECT_EQ(drags.events[2].pointerId, 3);
    EXPECT_TRUE(drags.events[2].dragging);
    // The end event carries the position of the release, although no move ever went to (130, 100).
    EXPECT_EQ(drags.events[3].position, (Vector2{130, 100}));

    journal.clear();
    // With 30 as the threshold, a move of 20 px stays a press and one of exactly 30 px begins the
    // drag, so the limit is inclusive here too.
    ui.ui.eventSystem().setPixelDragThreshold(30);
    ui.press({100, 100});
    ui.move({120, 100});
    EXPECT_EQ(journal, (Journal{"pad.down"})) << "a raised threshold holds the drag back";
    ui.move({130, 100});
    EXPECT_EQ(journal, (Journal{"pad.down", "pad.begin", "pad.drag"}));
}

TEST(PointerRouting, PointersAreTrackedSeparately) {
    UIEngine ui(1000, 1000);
    Journal journal;
    Canvas& canvas = ui.canvas();
    UIEngine::imageAt(canvas.sceneObject(), "left", {0, 0, 500, 1000})
        .sceneObject()
        .addComponent<PressRecorder>(journal, "left");
    UIEngine::imageAt(canvas.sceneObject(), "right", {500, 0, 500, 1000})
        .sceneObject()
        .addComponent<PressRecorder>(journal, "right");
    ui.press({100, 100}, 0);
    ui.press({900, 100}, 1);
    EXPECT_EQ(ui.ui.eventSystem().pressedPointerCount(), 2);
    // The pointers are released in the opposite order to their presses, so each release must find
    // the element its own pointer pressed, not the latest one.
    ui.release({900, 100}, 1);
    ui.release({100, 100}, 0);
    EXPECT_EQ(journal,
              (Journal{"left.down", "right.down", "right.up", "right.click", "left.up", "left.click"}));
    // Pointer 0 is already up and pointer 7 never went down. Neither may add an entry to the six
    // already there.
    ui.release({100, 100}, 0);
    ui.move({100, 100}, 7);
    EXPECT_EQ(journal.size(), 6u) << "unknown pointers are ignored";
}

// A button spanning x 100 to 300 and y 100 to 200, with a plain image away from it as another
// place to release. Members are built in the order written, so the engine comes first and the
// counter exists before the subscription that raises it.
struct ButtonScene {
    explicit ButtonScene(bool pixels = false) : ui(1000, 1000, pixels) {}
    UIEngine ui;
    Canvas& canvas = ui.canvas();
    Image& image = UIEngine::imageAt(canvas.sceneObject(), "button", {100, 100, 200, 100});
    Button& button = image.sceneObject().addComponent<Button>();
    Image& other = UIEngine::imageAt(canvas.sceneObject(), "other", {500, 500, 200, 200});
    int clicks = 0;
    // The subscription is kept as a member so that counting lasts as long as the scene. The
    // callback holds this, so a scene must stay where it was built.
    Subscription counting = button.onClick.subscribe([this] { ++clicks; });
};

TEST(ButtonClick, ClickNeedsTheReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> run;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"press and release over it",
         [](ButtonScene& s) {
             s.ui.press({150, 150});
             s.ui.release({160, 150});
         },
         1},
        {"moved away and back (a button alone does not drag)",
         [](ButtonScene& s) {
             // This move goes far beyond the drag threshold of 10 px, yet nothing here handles
             // drags, so the press survives the trip.
             s.ui.press({150, 150});
             s.ui.move({800, 800});
             s.ui.move({150, 150});
             s.ui.release({150, 150});
         },
         1},
        {"released over another element",
         [](ButtonScene& s) {
             s.ui.press({150, 150});
             s.ui.release({600, 600});
         },
         0},
        {"released over nothing",
         [](ButtonScene& s) {
             s.ui.press({150, 150});
             // This point is outside both images, so the release hits no element at all.
             s.ui.release({900, 50});
         },
         0},
        // Its pivot is its lower left corner: squeezed, its right edge comes in to 270.
        {"squeezed while held, released inside the box it had at the press",
         [](ButtonScene& s) {
             // At the release the squeezed button ends at x = 100 + 200 * 0.85 = 270, so x = 290
             // no longer hits it. The click still counts because the box at the press reached to
             // 300.
             s.ui.press({290, 150});
             s.image.transform().setLocalScale({0.85f, 0.85f, 1});
             s.ui.release({290, 150});
         },
         1},
        {"squeezed while held, released outside the box it had at the press",
         [](ButtonScene& s) {
             s.ui.press({290, 150});
             s.image.transform().setLocalScale({0.85f, 0.85f, 1});
             // x = 305 is outside even the box at the press, which ended at 300.
             s.ui.release({305, 150});
         },
         0},
        {"covered while held by an element opened over it",
         [](ButtonScene& s) {
             s.ui.press({290, 150});
             s.image.transform().setLocalScale({0.85f, 0.85f, 1});
             // The cover is created last and so lies on top. The box at the press helps only while
             // no other element is hit at the release point.
             UIEngine::imageAt(s.canvas.sceneObject(), "cover", {0, 0, 1000, 1000});
             s.ui.release({290, 150});
         },
         0},
        {"pressed elsewhere, released over it",
         [](ButtonScene& s) {
             s.ui.press({600, 600});
             s.ui.release({150, 150});
         },
         0},
        {"not interactable",
         [](ButtonScene& s) {
             s.button.setInteractable(false);
             s.ui.press({150, 150});
             s.ui.release({150, 150});
         },
         0},
        {"inside a group that is not interactable",
         [](ButtonScene& s) {
             // The group is on the canvas object, so the button has to take its state from an
             // ancestor.
             s.canvas.sceneObject().addComponent<CanvasGroup>().setInteractable(false);
             s.ui.press({150, 150});
             s.ui.release({150, 150});
         },
         0},
        {"disabled between press and release",
         [](ButtonScene& s) {
             s.ui.press({150, 150});
             s.button.setEnabled(false);
             s.ui.release({150, 150});
         },
         0},
        {"inside a drag area that takes the drag",
         [](ButtonScene& s) {
             Journal ignored;
             s.canvas.sceneObject().addComponent<DragRecorder>(ignored, "scroll");
             s.ui.press({150, 150});
             // A move of 30 px passes the threshold and the canvas takes the drag. Since a
             // different object owns the drag, the button loses its press, and coming back over it
             // does not bring the click back.
             s.ui.move({150, 180});
             s.ui.release({150, 150});
         },
         0},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        c.run(s);
        EXPECT_EQ(s.clicks, c.clicks) << c.what;
        // Whatever the row did, the button must not stay pressed, even when it was disabled while
        // held or the release landed elsewhere.
        EXPECT_FALSE(s.button.isPressed()) << c.what;
    }
}

TEST(ButtonClick, PressedButtonShowsThePressedTintUntilReleased) {
    ButtonScene s(true);
    s.ui.press({150, 150});
    s.ui.engine.requestRender(); // tints are refreshed when drawing
    s.ui.engine.runFrame();
    EXPECT_TRUE(s.button.isPressed());
    EXPECT_LT(s.image.tint().r, 1.0f);
    s.ui.release({150, 150});
    s.ui.engine.requestRender();
    s.ui.engine.runFrame();
    EXPECT_EQ(s.image.tint(), Color::white());
    s.button.setInteractable(false);
    s.ui.engine.requestRender();
    s.ui.engine.runFrame();
    EXPECT_LT(s.image.tint().a, 1.0f) << "disabled look";
}

TEST(BackKey, ReachesListenersAndCanBePolledInTheFrameItWentDown) {
    // Polls once per update, so seen gains one entry for each frame run and shows in which frame
    // the key counted as going down.
    struct Poller : Component {
        std::vector<bool> seen;
        Poller() : Component(TickUpdate) {}
        void update() override { seen.push_back(EventSystem::of(engine())->getKeyDown(KeyCode::Escape)); }
    };
    UIEngine ui;
    auto& poller = ui.engine.createObject("poller").addComponent<Poller>();
    int backs = 0;
    Subscription s = ui.ui.eventSystem().onBackKey.subscribe([&] { ++backs; });
    ui.engine.runFrame();
    // Back is queued but Escape is asked for below: the event system reports the one as the other.
    ui.engine.queueKey({KeyCode::Back, true});
    ui.engine.runFrame();
    EXPECT_TRUE(ui.ui.eventSystem().getKey(KeyCode::Escape));
    ui.engine.queueKey({KeyCode::Escape, false});
    ui.engine.queueKey({'a', true});
    ui.engine.runFrame();
    EXPECT_EQ(backs, 1) << "only the key going down, and only Escape";
    // One entry for each of the three frames: before the key, the frame it went down, and the
    // frame it went up. The true in the middle shows that keys are handled before components
    // update.
    EXPECT_EQ(poller.seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(ui.ui.eventSystem().getKey(KeyCode::Escape));
    EXPECT_TRUE(ui.ui.eventSystem().getKeyUp(KeyCode::Escape));
}

TEST(PointerRouting, HandlerMayDestroyOrDeactivateTheElementDuringItsEvent) {
    // Hides and destroys its own object while the click is still being delivered, which the event
    // system must survive.
    struct Closer : Component, IPointerClickHandler {
        void onPointerClick(const PointerEventData&) override {
            sceneObject().setActive(false);
            engine().destroy(sceneObject());
        }
    };
    ButtonScene s;
    s.image.sceneObject().addComponent<Closer>();
    s.ui.press({150, 150});
    s.ui.release({150, 150});
    // The button shares the object with the closer and still counts this click.
    EXPECT_EQ(s.clicks, 1);
    // The object is gone, so the same gesture finds no button and the count stays at 1. No pointer
    // may be left registered as pressed either.
    s.ui.press({150, 150});
    s.ui.release({150, 150});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.ui.ui.eventSystem().pressedPointerCount(), 0);
}

} // namespace
