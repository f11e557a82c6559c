#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using corvel::test::Recorder;

TEST(Lifecycle, HookOrderThroughCreationFramesDisableAndDestruction) {
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    // The recipe adds its components while the objects are still being built. The log proves that
    // awake and enable are held back until the recipe returns, so a component can rely on the
    // whole hierarchy being there when it wakes.
    const Template& tmpl = engine.templates().add("pair", [&](SceneObject& root) {
        root.addComponent<Recorder>(j, "parent");
        root.createChild("child").addComponent<Recorder>(j, "child");
        j.push_back("recipe done");
    });
    SceneObject& root = engine.instantiate(tmpl);
    // Creation steps wait for the recipe, then run parent first, creation before enable.
    EXPECT_EQ(j, (std::vector<std::string>{"recipe done", "parent.awake", "parent.enable", "child.awake",
                                           "child.enable"}));

    j.clear();
    // The first frame runs start for both components before either gets an update, so an update
    // may rely on what another component set up in start.
    engine.runFrame();
    EXPECT_EQ(j, (std::vector<std::string>{"parent.start", "child.start", "parent.update", "child.update"}));

    j.clear();
    root.setActive(false); // children first
    EXPECT_EQ(j, (std::vector<std::string>{"child.disable", "parent.disable"}));
    j.clear();
    engine.runFrame();
    EXPECT_TRUE(j.empty()) << "inactive objects get no update";
    root.setActive(true);
    // Switching the object back on writes enable lines of its own; they are dropped so that the
    // next comparison covers the destruction alone.
    j.clear();
    // The request only marks the object. Both components still get this frame's update, then
    // disable runs through the whole tree before destroy does.
    engine.destroy(root);
    engine.runFrame();
    // Destruction waits for the end of the frame, then runs children first.
    EXPECT_EQ(j, (std::vector<std::string>{"parent.update", "child.update", "child.disable", "parent.disable",
                                           "child.destroy", "parent.destroy"}));
}

TEST(Lifecycle, DestroyedObjectReadsAbsentOnlyAfterTheFrameEnds) {
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    SceneObject& object = engine.createObject("ball");
    Recorder& rec = object.addComponent<Recorder>(j, "ball");
    Ref<SceneObject> objectRef(&object);
    Ref<Recorder> componentRef(&rec);
    engine.destroy(object);
    // The object stays usable after the request, so code later in the same frame can still reach
    // it and can ask isDestroying to tell that it is on its way out.
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    EXPECT_TRUE(objectRef->isDestroying());
    engine.runFrame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(engine.find("ball"), nullptr);
}

TEST(Lifecycle, DestroyedChildrenLeaveTheirParentTogether) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& grid = engine.createObject("grid");
    std::vector<Ref<SceneObject>> blocks;
    for (int i = 0; i < 6; ++i)
        blocks.emplace_back(&grid.createChild("block" + std::to_string(i)));
    // Takes blocks 0, 2 and 4 out in one frame. Blocks 1, 3 and 5 must close up in their old
    // order, so child 0 is "block1" and child 2 is "block5".
    for (size_t i = 0; i < 6; i += 2)
        engine.destroy(*blocks[i]);
    engine.runFrame();
    ASSERT_EQ(grid.transform().childCount(), 3);
    EXPECT_EQ(grid.transform().child(0).sceneObject().name(), "block1");
    EXPECT_EQ(grid.transform().child(2).sceneObject().name(), "block5");
    // Destroying the parent takes the remaining children along; the handles of the blocks
    // destroyed earlier simply stay empty.
    engine.destroy(grid);
    engine.runFrame();
    for (auto& b : blocks)
        EXPECT_FALSE(b);
}

// Destroys objects while the engine is going through its updates. Both must survive until the
// frame ends, or the engine would go on with an object that is already freed.
TEST(Lifecycle, ObjectMayDestroyItselfAndOthersInsideItsOwnUpdate) {
    struct SelfDestroyer : Component {
        Ref<SceneObject> other;
        SelfDestroyer() : Component(TickUpdate) {}
        void update() override {
            engine().destroy(sceneObject());
            if (other) engine().destroy(*other);
        }
    };
    Engine engine(corvel::test::quietEngine());
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    // Only a carries the component, and it names b as its second target; b has no component and
    // goes purely through a's request.
    a.addComponent<SelfDestroyer>().other = Ref<SceneObject>(&b);
    Ref<SceneObject> ra(&a), rb(&b);
    engine.runFrame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

TEST(Lifecycle, TimedDestroyUsesScaledTime) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& o = engine.createObject("fx");
    Ref<SceneObject> ref(&o);
    // The delay of 0.5 s equals 30 frames of 1/60 s. After 29 frames 0.483 s have passed and the
    // object is there; after 31 it is 0.517 s and the object is gone. Frame 30 is left out because
    // float rounding may put it on either side.
    engine.destroy(o, 0.5f);
    engine.run(29); // 60 frames per simulated second
    EXPECT_TRUE(ref);
    engine.run(2);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    const Template& tmpl = engine.templates().add("hidden", [&](SceneObject& root) {
        // Made inactive before the component is added, so awake and enable are put off as well as
        // start and update. The first activation then runs the whole series in its normal order.
        root.setActive(false);
        root.addComponent<Recorder>(j, "h");
    });
    SceneObject& o = engine.instantiate(tmpl);
    engine.runFrame();
    EXPECT_TRUE(j.empty());
    o.setActive(true);
    engine.runFrame();
    EXPECT_EQ(j, (std::vector<std::string>{"h.awake", "h.enable", "h.start", "h.update"}));
}

TEST(Lifecycle, OnlyTickingComponentsAreCalledEachFrameAndFixedStepsFollowTheClock) {
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    // The last argument tells the engine which per-frame hooks to call: none for "q", only the
    // fixed step for "p".
    engine.createObject("quiet").addComponent<Recorder>(j, "q", TickNone);
    engine.createObject("physics").addComponent<Recorder>(j, "p", TickFixedUpdate);
    engine.time().fixedDeltaTime = 1.0f / 120.0f; // two physics steps per 60 Hz frame
    j.clear();
    engine.run(3);
    int fixed = 0, other = 0;
    // Picks one of the two counters by reference. Start lines add 0, because start is called once
    // whatever the component ticks on. Three frames with two steps each give 6 "p.fixed" lines,
    // and any other line would show up in the second counter.
    for (auto& line : j)
        (line == "p.fixed" ? fixed : other) += (line.ends_with(".start") ? 0 : 1);
    EXPECT_EQ(fixed, 6);
    EXPECT_EQ(other, 0);
}

// Each tick list keeps the order in which components were enabled: one disabled leaves its
// place (also in the middle of a pass), one enabled again joins at the end; a component
// disabled before its start() starts once it is enabled again.
TEST(Lifecycle, TickOrderFollowsEnableOrderThroughDisableAndReEnable) {
    struct Switcher : Component {
        std::function<void()> onUpdate;
        Switcher() : Component(TickUpdate) {}
        void update() override { onUpdate(); }
    };
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    auto& a = engine.createObject("a").addComponent<Recorder>(j, "a", TickUpdate | TickFixedUpdate);
    auto& b = engine.createObject("b").addComponent<Recorder>(j, "b", TickUpdate | TickFixedUpdate);
    auto& c = engine.createObject("c").addComponent<Recorder>(j, "c", TickUpdate);
    auto& switcher = engine.createObject("switch").addComponent<Switcher>();
    auto& late = engine.createObject("late").addComponent<Recorder>(j, "late", TickUpdate);
    late.setEnabled(false);
    engine.time().fixedDeltaTime = 1.0f / 60.0f; // one physics step per frame
    auto frame = [&] {
        j.clear();
        engine.runFrame();
        std::erase_if(j, [](const std::string& line) { return line.ends_with(".enable"); });
        return j;
    };
    using Lines = std::vector<std::string>;

    switcher.onUpdate = [&] { a.setEnabled(false); }; // a ran already this pass
    EXPECT_EQ(frame(), (Lines{"a.start", "b.start", "c.start", "a.fixed", "b.fixed", "a.update", "b.update",
                              "c.update", "a.disable"}));
    switcher.onUpdate = [&] {
        b.setEnabled(false);
        a.setEnabled(true);
        late.setEnabled(true);
        b.setEnabled(true);
    };
    EXPECT_EQ(frame(), (Lines{"b.fixed", "b.update", "c.update", "b.disable"}))
        << "those enabled during the pass run from the next one on";
    switcher.onUpdate = [] {};
    EXPECT_EQ(frame(),
              (Lines{"late.start", "a.fixed", "b.fixed", "c.update", "a.update", "late.update", "b.update"}));
    c.setEnabled(false);
    engine.destroy(a.sceneObject());
    EXPECT_EQ(frame(),
              (Lines{"a.fixed", "b.fixed", "a.update", "late.update", "b.update", "a.disable", "a.destroy"}));
    EXPECT_EQ(frame(), (Lines{"b.fixed", "late.update", "b.update"}));
}

// A start() hook may change the list of components waiting to start while it is walked: a
// later one it disables does not start until it is enabled again, one it enables starts in
// the next frame.
TEST(Lifecycle, StartHooksMayDisableOrEnableOthers) {
    struct Starter : Component {
        std::function<void()> onStart;
        void start() override { onStart(); }
    };
    using Lines = std::vector<std::string>;
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    auto& first = engine.createObject("first").addComponent<Starter>();
    auto& later = engine.createObject("later").addComponent<Recorder>(j, "later", TickNone);
    auto& off = engine.createObject("off").addComponent<Recorder>(j, "off", TickNone);
    off.setEnabled(false);
    first.onStart = [&] {
        later.setEnabled(false);
        off.setEnabled(true);
    };
    j.clear();
    engine.runFrame();
    EXPECT_EQ(j, (Lines{"later.disable", "off.enable"}));
    j.clear();
    engine.runFrame();
    EXPECT_EQ(j, (Lines{"off.start"}));
    later.setEnabled(true);
    j.clear();
    engine.runFrame();
    EXPECT_EQ(j, (Lines{"later.start"}));
    j.clear();
    engine.runFrame();
    EXPECT_TRUE(j.empty()) << "each starts once";
}

// start() runs once, in the order components were last enabled: one disabled before its
// start starts when enabled again, after those that waited; one destroyed before its start
// never starts, nor does it make the next component (which the pool gives its memory) miss
// or repeat its own.
TEST(Lifecycle, StartsFollowTheLastEnableAndSkipComponentsGoneBeforeTheirStart) {
    struct Maker : Component {
        std::function<void()> onUpdate;
        Maker() : Component(TickUpdate) {}
        void update() override { onUpdate(); }
    };
    std::vector<std::string> j;
    Engine engine(corvel::test::quietEngine());
    auto& maker = engine.createObject("maker").addComponent<Maker>();
    auto& x = engine.createObject("x").addComponent<Recorder>(j, "x", TickNone);
    engine.createObject("y").addComponent<Recorder>(j, "y", TickNone);
    auto& z = engine.createObject("z").addComponent<Recorder>(j, "z", TickNone);
    x.setEnabled(false);
    x.setEnabled(true);
    z.setEnabled(false);
    maker.onUpdate = [&] {
        SceneObject& doomed = engine.createObject("doomed");
        doomed.addComponent<Recorder>(j, "doomed", TickNone);
        engine.destroy(doomed);
        maker.onUpdate = [] {};
    };
    auto starts = [&] {
        j.clear();
        engine.runFrame();
        std::erase_if(j, [](const std::string& line) { return !line.ends_with(".start"); });
        return j;
    };
    using Lines = std::vector<std::string>;

    EXPECT_EQ(starts(), (Lines{"y.start", "x.start"}));
    engine.createObject("reborn").addComponent<Recorder>(j, "reborn", TickNone);
    z.setEnabled(true);
    EXPECT_EQ(starts(), (Lines{"reborn.start", "z.start"}));
    z.setEnabled(false);
    z.setEnabled(true);
    EXPECT_EQ(starts(), Lines{}) << "each starts once";
}

TEST(Lifecycle, PauseResumeAndQuitReachActiveComponents) {
    std::vector<std::string> j; // outlives the engine, whose tear-down still records
    Engine engine(corvel::test::quietEngine());
    engine.createObject("a").addComponent<Recorder>(j, "a", TickNone);
    j.clear();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(true); // no change, no second call
    engine.setApplicationPaused(false);
    // Shutdown reports quit while the component is still enabled, then disables and destroys it.
    engine.shutdown();
    EXPECT_EQ(j, (std::vector<std::string>{"a.pause", "a.resume", "a.quit", "a.disable", "a.destroy"}));
}

TEST(Transform, WorldAndLocalValuesThroughAHierarchy) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalRotation(90);
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = parent.createChild("child");
    child.transform().setLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2), and
    // moved by the parent's (10, 0) is (10, 2).
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
    EXPECT_FLOAT_EQ(child.transform().lossyScale().x, 2);
    // The same steps backwards: (10, 4) less (10, 0) is (0, 4), turned back by 90 degrees is (4,
    // 0), and halved is (2, 0).
    child.transform().setPosition({10, 4, 0});
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-4);
    // Re-parenting to the root keeps the world placement.
    child.transform().setParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-4);
    // With no parent left, the 90 degrees that came from the parent must now be held by the child
    // itself.
    EXPECT_FLOAT_EQ(child.transform().localRotation(), 90);
    EXPECT_EQ(parent.transform().find("child"), nullptr);
}
