// Contact notifications: one enter, a stay on every later step, one exit, for solid and
// trigger contacts; handlers that destroy or disable; layers the matrix keeps apart.
#include "tests/support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvel::test;
using namespace platform;

namespace {

// Builds a small world with two logging objects, lets a ball fall for a counted number of frames,
// and reads what each side was told from one shared journal. The tests change the scene between
// frames or from inside a contact handler, then compare journal counts and the ball's height. The
// journal is a reference into the world, so w must stay declared before it. The raw pointers lead
// to objects the engine owns, so a test that destroys the ball must not use s.ball afterwards.
// Clearing the journal midway limits later counts to what happens from there on.
struct Scene {
    World w;
    std::vector<std::string>& journal = w.journal;
    ContactLog* ballLog = nullptr;
    ContactLog* otherLog = nullptr;
    SceneObject* ball = nullptr;
    SceneObject* other = nullptr;

    // A ball above a solid box or a trigger zone, both logging.
    explicit Scene(bool trigger) {
        other = trigger ? &w.trigger("Zone", {0, 0}, {4, 1}) : &w.box("Box", {0, 0}, {4, 1});
        otherLog = &other->addComponent<ContactLog>(journal, "other", w.physics);
        ball = &w.ball("Ball", {0, 3});
        ballLog = &ball->addComponent<ContactLog>(journal, "ball", w.physics);
    }
};

TEST(Contacts, SolidContactEntersOnceStaysEachStepExitsOnce) {
    Scene s(false);
    s.w.frames(60); // falls, lands, rests (and falls asleep: stays go on regardless)
    // The counts are asserted, not expected, because everything below relies on this landing
    // having happened: the ball's centre falls from 3 to 1, which is half the box's height plus
    // the ball's radius.
    ASSERT_EQ(count(s.journal, "ball:enter:Box"), 1);
    ASSERT_EQ(count(s.journal, "other:enter:Ball"), 1);
    // Ten units up is far enough that the five frames (0.1 s) cannot bring the ball back to the
    // box, so one exit and no second enter can follow.
    body(*s.ball).setPosition({0, 10}); // lifted clear
    s.w.frames(5);
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 1);
    EXPECT_EQ(count(s.journal, "other:exit:Ball"), 1);

    for (auto* log : {s.ballLog, s.otherLog}) {
        const std::string who = log == s.ballLog ? "ball:" : "other:";
        const std::string what = log == s.ballLog ? "Box" : "Ball";
        auto enter = log->stepsOf(who + "enter:" + what);
        auto stays = log->stepsOf(who + "stay:" + what);
        auto exit = log->stepsOf(who + "exit:" + what);
        // Both sizes must be checked before enter[0] and exit[0] are read, since indexing an empty
        // vector is undefined.
        ASSERT_EQ(enter.size(), 1u);
        ASSERT_EQ(exit.size(), 1u);
        // The steps of enter and exit are both excluded. With an enter at step 33 and an exit at
        // step 61, the stays must be steps 34 to 60, which is 61 - 33 - 1 = 27. The loop below
        // then rules out gaps and repeats that a bare count would miss.
        ASSERT_EQ(static_cast<long long>(stays.size()), exit[0] - enter[0] - 1)
            << "one stay per step in between";
        for (size_t i = 0; i < stays.size(); ++i)
            EXPECT_EQ(stays[i], enter[0] + 1 + static_cast<long long>(i));
    }

    // Each side sees the other as `collider`, its own as `otherCollider`, the normal towards itself.
    const Collision2D& ballHit = s.ballLog->collisions.front();
    EXPECT_EQ(&ballHit.collider->sceneObject(), s.other);
    EXPECT_EQ(&ballHit.otherCollider->sceneObject(), s.ball);
    // Null because the box has no Rigidbody2D of its own and belongs to the static world; the
    // ball's side is the one with a body.
    EXPECT_EQ(ballHit.rigidbody, nullptr);
    EXPECT_EQ(ballHit.otherRigidbody, &body(*s.ball));
    EXPECT_NEAR(ballHit.normal.y, 1, 1e-4f);
    EXPECT_GE(ballHit.contactCount, 1);
    // The box is 1 high and centred on the origin, so its top face, where the ball touches, is at
    // y = 0.5.
    EXPECT_NEAR(ballHit.contacts[0].point.y, 0.5f, 0.05f);
    // The velocity is the other side's minus one's own. For a ball falling at 6 that gives 0 -
    // (-6) = 6 here, and -6 in the box's own record below.
    EXPECT_GT(ballHit.relativeVelocity.y, 3) << "the ground comes up at the falling ball";
    const Collision2D& boxHit = s.otherLog->collisions.front();
    EXPECT_NEAR(boxHit.normal.y, -1, 1e-4f);
    EXPECT_LT(boxHit.relativeVelocity.y, -3);
    EXPECT_EQ(&boxHit.sceneObject(), s.ball);
}

TEST(Contacts, TriggerEntersOnceStaysExitsOnceAndDoesNotStopTheBall) {
    Scene s(true);
    s.w.frames(80);
    EXPECT_LT(body(*s.ball).position().y, -2) << "fell through the zone";
    EXPECT_EQ(count(s.journal, "ball:trigger-enter:Zone"), 1);
    EXPECT_EQ(count(s.journal, "other:trigger-enter:Ball"), 1);
    EXPECT_GE(count(s.journal, "other:trigger-stay:Ball"), 1);
    EXPECT_EQ(count(s.journal, "ball:trigger-exit:Zone"), 1);
    EXPECT_EQ(count(s.journal, "other:trigger-exit:Ball"), 1);
    EXPECT_EQ(count(s.journal, "ball:enter:Zone"), 0);
    // Order for one side: enter, stays, exit.
    std::vector<std::string> zone;
    // Both logs write to the same journal, so the zone's lines are filtered out before looking at
    // order. With one enter and one exit counted above, finding them first and last leaves the
    // stays in between.
    for (auto& line : s.journal)
        if (line.rfind("other:", 0) == 0) zone.push_back(line);
    EXPECT_EQ(zone.front(), "other:trigger-enter:Ball");
    EXPECT_EQ(zone.back(), "other:trigger-exit:Ball");
}

struct DestroyCase {
    const char* name;
    bool trigger;
    bool ballDestroysItself; // else the other side destroys the ball
};

class DestroyInHandler : public ::testing::TestWithParam<DestroyCase> {};

// The destroy call is made while the enter is being delivered, but the object goes at the end of
// the frame. Both sides therefore still get their enter, whichever of them asked for the
// destruction, and the exit goes to the survivor alone.
TEST_P(DestroyInHandler, TheSurvivorHearsOneExitAndNothingDangles) {
    const DestroyCase& p = GetParam();
    Scene s(p.trigger);
    Engine& engine = s.w.engine;
    SceneObject* ball = s.ball;
    auto destroyBall = [&engine, ball] { engine.destroy(*ball); };
    // Both kinds of handler are set in either branch; the scene's trigger flag decides which one
    // fires. They capture locals by reference, which works because they run inside the frames call
    // below, while those locals are alive.
    if (p.ballDestroysItself) {
        s.ballLog->onEnterCollision = [&](const Collision2D&) { destroyBall(); };
        s.ballLog->onEnterTrigger = [&](Collider2D&) { destroyBall(); };
    } else {
        s.otherLog->onEnterCollision = [&](const Collision2D& c) { engine.destroy(c.sceneObject()); };
        s.otherLog->onEnterTrigger = [&](Collider2D& other) { engine.destroy(other.sceneObject()); };
    }
    // Taken while the ball still exists. The raw pointer would look unchanged after the
    // destruction, whereas the Ref turns false.
    Ref<SceneObject> ballRef(ball);
    s.w.frames(60);
    EXPECT_FALSE(ballRef) << "the ball was destroyed at the end of its frame";
    const std::string enter = p.trigger ? "trigger-enter" : "enter";
    const std::string exit = p.trigger ? "trigger-exit" : "exit";
    const std::string stay = p.trigger ? "trigger-stay" : "stay";
    EXPECT_EQ(count(s.journal, "other:" + enter + ":Ball"), 1);
    EXPECT_EQ(count(s.journal, "ball:" + enter + ":" + s.other->name()), 1);
    EXPECT_EQ(count(s.journal, "other:" + exit + ":Ball"), 1) << "an exit when the ball left the world";
    EXPECT_EQ(count(s.journal, "other:" + stay + ":Ball"), 0) << "destroyed within the frame of its enter";
    EXPECT_EQ(count(s.journal, "ball:" + exit + ":" + s.other->name()), 0)
        << "a destroyed object hears nothing more";
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyInHandler,
                         ::testing::Values(DestroyCase{"solidSelf", false, true},
                                           DestroyCase{"solidOther", false, false},
                                           DestroyCase{"triggerSelf", true, true},
                                           DestroyCase{"triggerOther", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Contacts, DisablingAColliderEndsItsContactsAtOnce) {
    Scene s(false);
    s.w.frames(40);
    ASSERT_EQ(count(s.journal, "ball:enter:Box"), 1);
    auto& boxCollider = *s.other->getComponent<BoxCollider2D>();
    boxCollider.setEnabled(false);
    // No frame runs between the disabling and this check, so the exit has to come from inside
    // setEnabled itself. The box's log still hears its own exit, as its object stays active and
    // just the collider is off.
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 1) << "delivered while disabling, both sides alive";
    EXPECT_EQ(count(s.journal, "other:exit:Ball"), 1);
    s.w.frames(3);
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 1);
    EXPECT_LT(body(*s.ball).position().y, 1.0f) << "falling again";
    s.journal.clear();
    boxCollider.setEnabled(true); // the ball is still overlapping it
    s.w.frames(1);
    EXPECT_EQ(count(s.journal, "ball:enter:Box"), 1);

    // Deactivating the ball's object (body and collider with it) ends the contact too.
    s.w.frames(30);
    // Cleared after the ball has settled again, so that the counts below belong to the
    // deactivation alone.
    s.journal.clear();
    s.ball->setActive(false);
    EXPECT_EQ(count(s.journal, "other:exit:Ball"), 1);
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 0) << "the inactive ball's components hear nothing";
}

// Rebuilds of the box's shape while the ball rests on it, before each of `frames` steps.
struct ReshapeCase {
    const char* name;
    bool onKinematicBody; // the box rides a body instead of the shared static world
    int frames;
    // A plain function pointer holds no state between calls, so the frame number is passed in for
    // the shape to be worked out from.
    void (*reshape)(SceneObject& box, int frame);
};

class ReshapingUnderARestingBall : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(ReshapingUnderARestingBall, KeepsOneContactWithoutExitOrEnter) {
    const ReshapeCase& p = GetParam();
    Scene s(false);
    // A kinematic body is not pulled by gravity, so the box stays where it was and the expected
    // resting height is the same in both variants.
    if (p.onKinematicBody) s.other->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    s.w.frames(40);
    s.journal.clear();
    for (int frame = 0; frame < p.frames; ++frame) {
        p.reshape(*s.other, frame);
        s.w.frames(1);
    }
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 0);
    EXPECT_EQ(count(s.journal, "ball:enter:Box"), 0);
    // The journal was cleared after landing and one step runs per reshape, so a rebuild that
    // dropped the contact for even one step would leave this count short.
    EXPECT_EQ(count(s.journal, "ball:stay:Box"), p.frames) << "one stay per step";
    EXPECT_EQ(count(s.journal, "other:stay:Ball"), p.frames);
    EXPECT_NEAR(body(*s.ball).position().y, 1.0f, 0.05f) << "still resting on the box";
}

void sizeAndScaleOnce(SceneObject& box, int frame) {
    // Size and scale both change ahead of the first step, giving a width of 5 x 1.01 = 5.05 from
    // two changes in one frame. The remaining steps run on an unchanged box, to catch an exit or
    // enter that comes late.
    if (frame > 0) return;
    box.getComponent<BoxCollider2D>()->setSize({5, 1});
    box.transform().setLocalScale({1.01f, 1, 1});
}
// As a punched block does: a new width at every step, growing and shrinking.
void widthEveryStep(SceneObject& box, int frame) {
    // The factor stays within 0.8 and 1.2, so the box of width 4 is between 3.2 and 4.8 wide and
    // remains under the ball at x = 0. Frame 0 gives exactly 1, frame 1 about 1.17 and frame 4
    // about 0.85.
    box.transform().setLocalScale({1 + 0.2f * std::sin(static_cast<float>(frame)), 1, 1});
}
// Growing into the ball a little at every step.
void sizeEveryStep(SceneObject& box, int frame) {
    // Frame 0 gives 1.004 and frame 11 gives 1.048. The top face then ends at 0.524 and the ball
    // near 1.024, inside the 0.05 the test allows around 1. More frames or faster growth would
    // need a wider tolerance.
    const float s = 1 + 0.004f * static_cast<float>(frame + 1);
    box.transform().setLocalScale({s, s, 1});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReshapingUnderARestingBall,
                         ::testing::Values(ReshapeCase{"sizeAndScaleOnce", false, 3, sizeAndScaleOnce},
                                           ReshapeCase{"widthEveryStep", false, 12, widthEveryStep},
                                           ReshapeCase{"sizeEveryStep", false, 12, sizeEveryStep},
                                           ReshapeCase{"widthEveryStepOnABody", true, 12, widthEveryStep}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Contacts, ChangingTheKindEndsTheContactAndBeginsItAgain) {
    Scene s(false);
    s.w.frames(40);
    auto& box = *s.other->getComponent<BoxCollider2D>();
    s.journal.clear();
    box.setIsTrigger(true);
    // The exit of the old, solid kind arrives during setIsTrigger, while the enter of the new kind
    // needs the next step to find the overlap.
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 1);
    s.w.frames(1);
    EXPECT_EQ(count(s.journal, "ball:trigger-enter:Box"), 1);
}

struct LayerCase {
    const char* name;
    bool trigger;
    bool ignoreBeforeContact; // else once the ball rests
};

class IgnoredLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(IgnoredLayers, PairsOfIgnoredLayersGetNoContacts) {
    const LayerCase& p = GetParam();
    Scene s(p.trigger);
    s.w.physics.setLayerName(8, "Ball");
    s.w.physics.setLayerName(9, "Block");
    s.ball->setLayer(s.w.physics.nameToLayer("Ball"));
    s.other->setLayer(s.w.physics.nameToLayer("Block"));
    if (p.ignoreBeforeContact) {
        s.w.physics.ignoreLayerCollision(8, 9);
        // Set as (8, 9) and asked as (9, 8): the matrix is symmetric.
        EXPECT_TRUE(s.w.physics.getIgnoreLayerCollision(9, 8));
        s.w.frames(80);
        EXPECT_TRUE(s.journal.empty());
        EXPECT_LT(body(*s.ball).position().y, -2) << "passed through";
        return;
    }
    // The count has to suit both kinds. For the zone, the ball's centre must be between 1 and -1,
    // where it overlaps; many more frames and it would have fallen out, with its exit already in
    // the journal.
    s.w.frames(38); // touching now (resting on the box, or inside the zone)
    ASSERT_FALSE(s.journal.empty());
    s.journal.clear();
    s.w.physics.ignoreLayerCollision(8, 9);
    s.w.frames(60);
    const std::string exit = p.trigger ? "trigger-exit" : "exit";
    EXPECT_EQ(count(s.journal, "ball:" + exit + ":" + s.other->name()), 1);
    // Searching for the bare word also catches "trigger-enter", so one check covers both kinds.
    for (const auto& line : s.journal)
        EXPECT_EQ(line.find("enter"), std::string::npos) << line;
    EXPECT_LT(body(*s.ball).position().y, -2);
    // Allowed again: a new contact would be reported.
    s.w.physics.ignoreLayerCollision(8, 9, false);
    EXPECT_FALSE(s.w.physics.getIgnoreLayerCollision(8, 9));
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredLayers,
                         ::testing::Values(LayerCase{"solidFromStart", false, true},
                                           LayerCase{"triggerFromStart", true, true},
                                           LayerCase{"solidWhileTouching", false, false},
                                           LayerCase{"triggerWhileTouching", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Contacts, ALayerChangeOfAnObjectAppliesAtTheNextStep) {
    Scene s(false);
    // Ignoring the pair up front changes nothing yet, since neither object is on layer 7; the
    // landing asserted below shows it.
    s.w.physics.ignoreLayerCollision(0, 7);
    s.w.frames(40);
    ASSERT_EQ(count(s.journal, "ball:enter:Box"), 1);
    s.other->setLayer(7);
    s.w.frames(60);
    EXPECT_EQ(count(s.journal, "ball:exit:Box"), 1);
    EXPECT_LT(body(*s.ball).position().y, -2);
}

// A body's own moves are no news to the world, but a layer change of its object still is,
// even when the body is teleported right after it.
TEST(Contacts, ALayerChangeOfABodysObjectAppliesAtTheNextStep) {
    for (bool teleported : {false, true}) {
        SCOPED_TRACE(teleported ? "teleported in the same frame" : "resting");
        Scene s(false);
        s.w.physics.ignoreLayerCollision(0, 7);
        s.w.frames(40);
        ASSERT_EQ(count(s.journal, "ball:enter:Box"), 1);
        s.ball->setLayer(7);
        // The teleport lifts the ball off the box, which can end the contact by itself. What shows
        // that the layer change was not lost is the final height: with the old layer the ball
        // would land again and stay at 1.
        if (teleported) body(*s.ball).setPosition({0, 2});
        s.w.frames(60);
        EXPECT_EQ(count(s.journal, "ball:exit:Box"), 1);
        EXPECT_LT(body(*s.ball).position().y, -2) << "fell through the box it now ignores";
    }
}

} // namespace

namespace {

TEST(Contacts, HandlersMayReshapeSwitchOffOrCreate) {
    // A block that turns solid when first touched (a breaking block), and one that switches
    // itself off and releases a new ball: all from inside their own contact handlers.
    World w;
    std::vector<std::string>& journal = w.journal;
    SceneObject& breaking = w.trigger("Breaking", {0, 0}, {2, 1});
    auto& breakingLog = breaking.addComponent<ContactLog>(journal, "breaking", w.physics);
    breakingLog.onEnterTrigger = [&](Collider2D&) {
        // Turning solid in the middle of the delivery ends the trigger contact and starts a solid
        // one, so the ball hears trigger-enter, trigger-exit and enter in turn, then is held up at
        // 1.
        breaking.getComponent<BoxCollider2D>()->setIsTrigger(false);
    };
    SceneObject& burning = w.box("Burning", {5, 0}, {2, 1});
    auto& burningLog = burning.addComponent<ContactLog>(journal, "burning", w.physics);
    SceneObject* spawned = nullptr;
    burningLog.onEnterCollision = [&](const Collision2D&) {
        burning.setActive(false);
        // The second ball is touching the block at about y = 1 by now, so the new one at y = 3
        // starts clear of it.
        spawned = &w.ball("Spawned", {5, 3}); // a spawner releasing another ball
    };
    SceneObject& first = w.ball("First", {0, 3});
    first.addComponent<ContactLog>(journal, "first", w.physics);
    SceneObject& second = w.ball("Second", {5, 3});
    second.addComponent<ContactLog>(journal, "second", w.physics);
    w.frames(90);

    EXPECT_EQ(count(journal, "first:trigger-enter:Breaking"), 1);
    EXPECT_EQ(count(journal, "first:trigger-exit:Breaking"), 1);
    EXPECT_EQ(count(journal, "first:enter:Breaking"), 1);
    EXPECT_NEAR(body(first).position().y, 1.0f, 0.05f) << "now resting on the solid block";

    EXPECT_EQ(count(journal, "second:enter:Burning"), 1);
    EXPECT_EQ(count(journal, "second:exit:Burning"), 1);
    EXPECT_EQ(count(journal, "burning:exit:Second"), 0) << "switched off: it hears nothing more";
    EXPECT_LT(body(second).position().y, -2) << "fell where the block was";
    // Still null if the handler did not run, so this must stop the test before the pointer is
    // used.
    ASSERT_NE(spawned, nullptr);
    // A looser bound than for the second ball, as this one starts falling later, from the moment
    // of the hit.
    EXPECT_LT(body(*spawned).position().y, 0) << "the ball made in the handler is simulated";
}

TEST(Contacts, ExitsAHandlerCausesJoinTheBatchBeingDelivered) {
    // A floor with a row of balls resting on it switches its collider off when one more ball
    // lands: the exits of all its contacts, far more than the batch they join (the balls
    // landed one by one), are each handed out once, to both sides, in that same step.
    World w;
    std::vector<std::string>& journal = w.journal;
    SceneObject& floor = w.box("Floor", {0, 0}, {40, 1});
    auto& floorCollider = *floor.getComponent<BoxCollider2D>();
    auto& floorLog = floor.addComponent<ContactLog>(journal, "Floor", w.physics);
    constexpr int Resting = 24;
    std::vector<ContactLog*> restingLogs;
    for (int i = 0; i < Resting; ++i) {
        const std::string name = "Ball" + std::to_string(i);
        // The balls stand 1 apart from x = -12 to 11, and their heights rise from 1.0 to 5.6 so
        // that they land in different steps.
        SceneObject& ball =
            w.ball(name, {static_cast<float>(i) - Resting / 2.0f, 1.0f + 0.2f * static_cast<float>(i)}, 0.3f);
        restingLogs.push_back(&ball.addComponent<ContactLog>(journal, name, w.physics));
    }
    w.frames(90);
    for (ContactLog* log : restingLogs)
        ASSERT_TRUE(floorCollider.isTouching(*log->sceneObject().getComponent<Collider2D>())) << "resting";

    // The floor reaches from -20 to 20, so x = 16 is still above it but well clear of the row,
    // whose last ball is at 11.
    SceneObject& last = w.ball("Last", {16, 4});
    last.addComponent<ContactLog>(journal, "Last", w.physics);
    long long hitStep = -1;
    floorLog.onEnterCollision = [&](const Collision2D& c) {
        if (c.collider->sceneObject().name() != "Last") return;
        // The step is noted before the collider goes off, as the exits are expected in this very
        // step. The name check above keeps other contacts from setting it off.
        hitStep = w.physics.stepCount();
        floorCollider.setEnabled(false);
    };
    w.frames(90);
    ASSERT_GE(hitStep, 0) << "the last ball landed";
    const std::vector<long long> once{hitStep};
    for (ContactLog* log : restingLogs) {
        const std::string ball = log->sceneObject().name();
        // Comparing whole vectors checks two things at once: there is exactly one exit, and it
        // falls in the step of the hit.
        EXPECT_EQ(log->stepsOf(ball + ":exit:Floor"), once) << ball;
        EXPECT_EQ(floorLog.stepsOf("Floor:exit:" + ball), once) << ball;
    }
    EXPECT_EQ(floorLog.stepsOf("Floor:exit:Last"), once);
    EXPECT_EQ(count(journal, "Last:exit:Floor"), 1);
}

TEST(Contacts, UnloadingASceneHandsNothingToItsObjects) {
    World w;
    w.engine.registerScene("Field", [&w](Engine&) {
        w.box("Floor", {0, 0}, {10, 1}).addComponent<ContactLog>(w.journal, "floor", w.physics);
    });
    w.engine.registerScene("Empty", [](Engine&) {});
    w.engine.loadScene("Field");
    w.frames(1);
    SceneObject& ball = w.ball("Ball", {0, 2});
    ball.addComponent<ContactLog>(w.journal, "ball", w.physics);
    // Keeps the ball through the next load, so that one side of the contact is left to hear the
    // exit when the floor is unloaded.
    w.engine.dontDestroyOnLoad(ball);
    w.frames(60);
    ASSERT_EQ(count(w.journal, "floor:enter:Ball"), 1);
    w.journal.clear();
    w.engine.loadScene("Empty");
    w.frames(1);
    EXPECT_EQ(count(w.journal, "ball:exit:Floor"), 1) << "the surviving ball hears its floor go";
    EXPECT_EQ(count(w.journal, "floor:exit:Ball"), 0);
    w.frames(30);
    // The ball had come to rest at 1, so a height below 0 shows that the floor's shape has left
    // the world along with its object.
    EXPECT_LT(body(ball).position().y, 0);
}

} // namespace
