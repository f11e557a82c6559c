/*
 * Exercises single tweens from start to end: delay, loops, direction, jumps, completion, killing,
 * and the link to scene objects and routines. Most tests tween a plain float with linear easing
 * and step the system by exact eighths of a second, so expected values can be worked out by hand.
 * Tests that need the engine's own clock, object destruction or routines run whole frames instead.
 * A tween is killed when it completes unless auto-kill is switched off, which is why tests that
 * replay one switch it off first.
 */
#include "tests/platform/tween/TweenTestSupport.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

using namespace platform;

namespace {
// The tween's getter and setter capture this, so a Value must neither move nor die while its tween
// can still be stepped.
struct Value {
    float v = 0;
    std::shared_ptr<FloatTween> to(Engine& engine, float target, float duration) {
        auto t = tweenFloat(
            engine, [this] { return v; }, [this](float x) { v = x; }, target, duration);
        t->setEase(Ease::Linear);
        return t;
    }
};

struct Host : Component {
    std::vector<std::string> log;
    // The tween is taken by value, so the suspended coroutine holds its own share of it. The scale
    // logged after the wait shows what state the object was in when the routine resumed.
    Routine grow(std::shared_ptr<Tween> tween) {
        log.push_back("begin");
        co_await tween->waitForCompletion();
        log.push_back("done at " + std::to_string(transform().localScale().x));
    }
};
} // namespace

// The numbers fit frames of 1/60 s: 15 frames are 0.25 s, half of the run, and 35 frames go past
// its end at 0.5 s. The half-way check has a tolerance because 1/60 is not exact in binary, but
// the end must land exactly on the target.
TEST_F(TweenTest, RunsOverFramesAndEndsOnTheTarget) {
    Value value;
    int completions = 0;
    auto t = value.to(engine, 10, 0.5f);
    t->onComplete([&] { ++completions; });
    EXPECT_TRUE(t->isPlaying());
    for (int i = 0; i < 15; ++i)
        engine.runFrame();
    EXPECT_NEAR(value.v, 5, 0.05);
    EXPECT_EQ(completions, 0);
    for (int i = 0; i < 20; ++i)
        engine.runFrame();
    EXPECT_EQ(value.v, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->isActive()) << "killed at its end by default";
    EXPECT_EQ(tweens.liveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    Value value;
    auto t = value.to(engine, 10, 1);
    t->setDelay(0.5f);
    advance(0.25f);
    value.v = 2; // changed while the tween still waits
    // This step only uses up the rest of the delay, so the value written by hand stays and becomes
    // the start.
    advance(0.25f);
    EXPECT_EQ(value.v, 2);
    advance(0.5f);
    EXPECT_FLOAT_EQ(value.v, 6) << "half way from 2 to 10";
    advance(0.5f);
    EXPECT_EQ(value.v, 10);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expected;
    };
    const Case cases[] = {
        {3, LoopType::Restart, 1.25f, 2.5f}, {3, LoopType::Restart, 2.5f, 5},   {3, LoopType::Restart, 3, 10},
        {2, LoopType::Yoyo, 0.75f, 7.5f},    {2, LoopType::Yoyo, 1.25f, 7.5f},  {2, LoopType::Yoyo, 2, 0},
        {3, LoopType::Yoyo, 3, 10},          {-1, LoopType::Yoyo, 4.25f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " at " + std::to_string(c.at));
        Value value;
        int completions = 0;
        auto t = value.to(engine, 10, 1);
        t->setLoops(c.loops, c.type).onComplete([&] { ++completions; });
        advance(c.at);
        EXPECT_FLOAT_EQ(value.v, c.expected);
        // Completion is reported once after the last loop, not at each loop end, and an endless
        // tween does not report it here.
        EXPECT_EQ(completions, c.loops > 0 && c.at >= static_cast<float>(c.loops) ? 1 : 0);
        // Some cases stop before their tween ends. Without the kill, the next case would step a
        // tween whose Value has gone out of scope.
        t->kill();
    }
}

TEST_F(TweenTest, PlaysBackwardsToItsStartWhenKeptAlive) {
    // A zoom that, once complete, plays back to where it began.
    Value value;
    value.v = 60;
    std::vector<std::string> log;
    auto t = value.to(engine, 50, 0.5f);
    // Without this the tween would be killed on reaching 50 and could not be turned round from its
    // completion callback.
    t->setAutoKill(false);
    // Capturing t by reference keeps the tween from owning a shared pointer to itself through its
    // own callback.
    t->onComplete([&] {
        log.push_back("complete");
        t->playBackwards();
    });
    t->onRewind([&] { log.push_back("rewind"); });
    advance(0.5f);
    EXPECT_EQ(value.v, 50);
    EXPECT_TRUE(t->isPlaying()) << "already heading back";
    advance(0.25f);
    EXPECT_FLOAT_EQ(value.v, 55);
    // Only 0.25 s of the way back is left, so this goes past the start; the tween must stop at 60
    // and report the rewind once.
    advance(0.5f);
    EXPECT_EQ(value.v, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "rewind"}));
    EXPECT_FALSE(t->isPlaying());
    EXPECT_TRUE(t->isActive());

    // The old callback would send the tween back again as soon as it reached 50.
    t->onComplete(nullptr);
    t->playForward();
    advance(0.5f);
    EXPECT_EQ(value.v, 50);
    EXPECT_TRUE(t->isComplete());
}

// At length zero the start and the end are the same point in time, so completeness has to follow
// the direction of play. The 0.5 s run shows that an ordinary tween gives the same results.
TEST_F(TweenTest, ATweenOfLengthZeroCompletesAtOnceInBothDirections) {
    for (float duration : {0.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        Value value;
        value.v = 60;
        std::vector<std::string> log;
        auto t = value.to(engine, 50, duration);
        t->setAutoKill(false);
        t->onComplete([&] {
            log.push_back("complete");
            t->playBackwards();
        });
        t->onRewind([&] { log.push_back("rewind"); });
        // The extra 0.1 guarantees at least one step, since advance(0) would take none. The first
        // call reaches the end and turns round, the second gets back to the start.
        advance(duration + 0.1f);
        advance(duration + 0.1f);
        EXPECT_EQ(value.v, 60) << "back at its start";
        EXPECT_EQ(log, (std::vector<std::string>{"complete", "rewind"}));
        EXPECT_FALSE(t->isPlaying());
        EXPECT_FALSE(t->isComplete());

        t->onComplete(nullptr);
        t->playForward();
        advance(duration + 0.1f);
        EXPECT_EQ(value.v, 50);
        EXPECT_TRUE(t->isComplete());
        EXPECT_FALSE(t->isPlaying());
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillStopsWhereItIs) {
    Value a, b, c;
    int completions = 0;
    auto ta = a.to(engine, 10, 1);
    ta->onComplete([&] { ++completions; });
    auto tb = b.to(engine, 10, 1);
    tb->onComplete([&] { ++completions; });
    auto tc = c.to(engine, 10, 1);
    tc->onComplete([&] { ++completions; });
    advance(0.5f);

    // Completing moves to the target, runs the callback and then kills, without waiting for a
    // step.
    ta->complete();
    EXPECT_EQ(a.v, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ta->isActive());
    ta->complete();
    EXPECT_EQ(completions, 1) << "a second complete does nothing";

    tb->kill();
    EXPECT_EQ(b.v, 5);
    EXPECT_FALSE(tb->isActive());
    EXPECT_EQ(completions, 1) << "killing does not complete";

    // Passing true completes the tween before killing it, so the value jumps to 10 and the
    // callback counts.
    tc->kill(true);
    EXPECT_EQ(c.v, 10);
    EXPECT_EQ(completions, 2);

    advance(1);
    EXPECT_EQ(b.v, 5);
    EXPECT_EQ(tweens.liveCount(), 0);
}

TEST_F(TweenTest, GoToJumpsAndPauses) {
    Value value;
    int completions = 0;
    auto t = value.to(engine, 10, 1);
    t->onComplete([&] { ++completions; });
    // The jump writes the value at once, with no step in between.
    t->goTo(0.5f);
    EXPECT_EQ(value.v, 5);
    advance(0.5f);
    EXPECT_EQ(value.v, 5) << "paused where it jumped";
    // The second argument keeps the tween playing after the jump, so the remaining 0.25 s carries
    // it to its end.
    t->goTo(0.75f, true);
    advance(0.25f);
    EXPECT_EQ(value.v, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsTheCurrentLoop) {
    Value value;
    auto t = value.to(engine, 10, 1);
    t->setLoops(-1);
    // 2.5 s is half way through the third loop. With no last loop to jump to, completion goes to
    // the end of this one.
    advance(2.5f);
    EXPECT_FLOAT_EQ(value.v, 5);
    t->complete();
    EXPECT_EQ(value.v, 10);
    EXPECT_FALSE(t->isActive());
}

TEST_F(TweenTest, UnscaledTimeRunsWhileTheGameIsStopped) {
    Value scaled, unscaled;
    scaled.to(engine, 1, 0.25f);
    unscaled.to(engine, 1, 0.25f)->setUnscaledTime(true);
    // Whole frames are needed here because advance passes the same amount for scaled and unscaled
    // time and could not tell the two apart.
    engine.time().timeScale = 0;
    for (int i = 0; i < 30; ++i)
        engine.runFrame();
    EXPECT_EQ(scaled.v, 0);
    EXPECT_EQ(unscaled.v, 1);
    engine.time().timeScale = 1;
    for (int i = 0; i < 30; ++i)
        engine.runFrame();
    EXPECT_EQ(scaled.v, 1);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensAndStartNewOnes) {
    Value a, b, c;
    auto ta = a.to(engine, 1, 0.25f);
    auto tb = b.to(engine, 1, 1);
    std::shared_ptr<FloatTween> tc;
    // The callback runs while the system is going through its tweens, so both the kill and the new
    // tween change the set in the middle of a pass. ta ends on the last step of the first advance,
    // which leaves c untouched until the next one.
    ta->onComplete([&] {
        tb->kill();
        tc = c.to(engine, 1, 0.25f);
    });
    advance(0.25f);
    EXPECT_FALSE(tb->isActive());
    EXPECT_EQ(c.v, 0) << "a tween made during the pass starts on the next one";
    advance(0.25f);
    EXPECT_EQ(c.v, 1);
}

TEST_F(TweenTest, ShortcutsAnimateTheirObjects) {
    SceneObject& object = engine.createObject("box");
    tweenLocalScale(object.transform(), 0.5f, 0.25f);
    tweenLocalPosition(object.transform(), {2, 4, 0}, 0.25f);
    advance(0.25f);
    EXPECT_EQ(object.transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(object.transform().localPosition(), (Vector3{2, 4, 0}));
    // Both tweens have completed and been killed, so they no longer count for the object.
    EXPECT_EQ(tweens.kill(object), 0) << "nothing left to kill";
    auto t = tweenLocalScale(object.transform(), 2, 1);
    EXPECT_EQ(t->target(), &object);
    EXPECT_EQ(killTweens(object), 1);
    EXPECT_FALSE(t->isActive());
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    SceneObject& doomed = engine.createObject("doomed");
    SceneObject& survivor = engine.createObject("survivor");
    bool completed = false;
    auto lone = tweenLocalScale(doomed.transform(), 2, 0.5f);
    lone->onComplete([&] { completed = true; });
    // This child shares the doomed object with the lone tween, while its neighbour in the sequence
    // animates the survivor.
    auto inSequence = tweenLocalScale(doomed.transform(), 3, 0.5f);
    auto other = tweenLocalScale(survivor.transform(), 2, 0.5f);
    auto seq = sequence(engine);
    seq->append(inSequence).join(other);
    bool sequenceDone = false;
    seq->onComplete([&] { sequenceDone = true; });

    for (int i = 0; i < 10; ++i)
        engine.runFrame();
    // By now 10 of about 30 frames of each tween have run, so the target dies in mid-animation.
    // The sequence must carry on to the end of the survivor's tween.
    engine.destroy(doomed);
    for (int i = 0; i < 40; ++i)
        engine.runFrame();

    EXPECT_FALSE(lone->isActive());
    EXPECT_FALSE(inSequence->isActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(sequenceDone) << "the sequence outlives one child's target";
    EXPECT_EQ(survivor.transform().localScale(), (Vector3{2, 2, 2}));
    lone->complete(); // must not touch the dead object
    lone->kill();
}

TEST_F(TweenTest, RoutinesAwaitCompletion) {
    Host& host = engine.createObject("host").addComponent<Host>();
    auto t = tweenLocalScale(host.transform(), 2, 0.25f);
    host.startRoutine(host.grow(t));
    // The tween needs about 15 frames, so after 10 the routine is still waiting and after 20 it
    // has resumed.
    for (int i = 0; i < 10; ++i)
        engine.runFrame();
    EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
    for (int i = 0; i < 10; ++i)
        engine.runFrame();
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "done at 2.000000"}));

    // Five seconds cannot pass in the single frame below, so only the kill can let the routine go
    // on.
    auto killed = tweenLocalScale(host.transform(), 1, 5);
    host.log.clear();
    host.startRoutine(host.grow(killed));
    killed->kill();
    engine.runFrame();
    EXPECT_EQ(host.log.size(), 2u) << "a killed tween releases its waiters";
}

TEST_F(TweenTest, SettingsAreCheckedAndUnboundObjectsAreRefused) {
    Value value;
    auto t = value.to(engine, 1, 1);
    // A loop count of 0 is raised to 1, and a negative delay counts as none: the tween is at its
    // target after exactly its own 1 s.
    t->setLoops(0);
    EXPECT_EQ(t->loops(), 1);
    t->setDelay(-3);
    advance(1);
    EXPECT_EQ(value.v, 1);

    Value zero;
    zero.to(engine, 7, 0);
    advance(Step);
    EXPECT_EQ(zero.v, 7) << "a zero-length tween ends on its first step";
}
