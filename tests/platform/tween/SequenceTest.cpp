/*
 * Steps sequences of tweens by hand and checks where their children, callbacks and pauses fall on
 * the shared timeline. A sequence is filled first and then driven by the fixture's advance, which
 * moves the tween system in exact steps of 1/8 s. The children write into local floats or object
 * scales, so reading those after a step shows how far the timeline has come. Looping, running
 * back, early completion and late changes are covered too.
 */
#include "tests/platform/tween/TweenTestSupport.h"

#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

using namespace platform;

namespace {
struct Recorded {
    float v = 0;
};
// The getter and setter hold a reference to r, so r must outlive the last step of the tween.
// Linear easing makes the expected values plain proportions of the elapsed time.
std::shared_ptr<FloatTween> linear(Engine& engine, Recorded& r, float to, float duration) {
    auto t = tweenFloat(
        engine, [&r] { return r.v; }, [&r](float x) { r.v = x; }, to, duration);
    t->setEase(Ease::Linear);
    return t;
}
} // namespace

TEST_F(TweenTest, SequencePlacesChildrenAndCallsBackInTimelineOrder) {
    Recorded a, b, c;
    std::vector<std::string> log;
    // The label is captured by value because the parameter is gone once note returns, while the
    // log is shared by reference.
    auto note = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
    auto ta = linear(engine, a, 1, 0.5f);
    ta->onComplete(note("a"));
    auto tb = linear(engine, b, 1, 0.5f);
    tb->onComplete(note("b"));
    auto tc = linear(engine, c, 1, 0.25f);
    tc->onComplete(note("c"));

    auto seq = sequence(engine);
    seq->append(ta)                  // 0 .. 0.5
        .appendCallback(note("cb1")) // at 0.5
        .insert(0.25f, tb)           // 0.25 .. 0.75
        .join(tc)                    // 0.25 .. 0.5, with the last placed
        .appendInterval(0.25f)       // timeline ends at 1.0
        .appendCallback(note("cb2"))
        .insertCallback(0, note("cb0"));
    seq->onComplete(note("sequence"));
    // The appended interval counts from the furthest end, b's 0.75, and not from c, which was
    // placed last and ends at 0.5.
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);

    advance(0.125f);
    b.v = 0.5f; // before its start: b must begin from here
    EXPECT_EQ(log, std::vector<std::string>{"cb0"});
    // b is half way through its own 0.5 s here, going from 0.5 to 1, hence 0.75.
    advance(0.375f); // t = 0.5
    EXPECT_EQ(a.v, 1);
    EXPECT_FLOAT_EQ(b.v, 0.75f);
    advance(0.5f);
    // At 0.5 the children that end there report before cb1, and at 1.0 cb2 runs before the
    // sequence's own completion.
    EXPECT_EQ(log, (std::vector<std::string>{"cb0", "a", "c", "cb1", "b", "cb2", "sequence"}));
    EXPECT_EQ(b.v, 1);
    EXPECT_FALSE(seq->isActive());
    EXPECT_FALSE(ta->isActive()) << "children die with their sequence";
    EXPECT_EQ(tweens.liveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsRewindTheirChildren) {
    Recorded a;
    int calls = 0;
    auto seq = sequence(engine);
    seq->append(linear(engine, a, 1, 0.5f)).appendCallback([&] { ++calls; }).appendInterval(0.5f);
    seq->setLoops(3);
    // One loop lasts 1 s, so 1.25 is 0.25 into the second, before its callback at 0.5. By 3.0 the
    // callback has run at 0.5, 1.5 and 2.5.
    advance(1.25f);
    EXPECT_FLOAT_EQ(a.v, 0.5f) << "the second loop starts the child again from its start value";
    EXPECT_EQ(calls, 1);
    advance(1.75f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a.v, 1);
}

TEST_F(TweenTest, SequenceYoyoAndBackwardsWalkTheTimelineBack) {
    Recorded a, b;
    auto seq = sequence(engine);
    seq->append(linear(engine, a, 1, 0.5f)).append(linear(engine, b, 1, 0.5f));
    seq->setLoops(2, LoopType::Yoyo);
    // The second loop runs back: 1.25 is timeline position 0.75, half way through b, and 1.75 is
    // position 0.25, half way through a.
    advance(1.25f);
    EXPECT_EQ(a.v, 1);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_EQ(b.v, 0);
    advance(0.25f);
    EXPECT_EQ(a.v, 0);
    EXPECT_FALSE(seq->isActive());
}

TEST_F(TweenTest, EndlessStarSequenceCompletesWithEveryStarWhole) {
    // Stars shrink one after another, spring back elastically, then the row pauses.
    std::vector<SceneObject*> stars;
    auto seq = sequence(engine);
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = engine.createObject("star" + std::to_string(i));
        stars.push_back(&star);
        seq->insert(static_cast<float>(i) * 0.05f, tweenLocalScale(star.transform(), 0, 0.1f));
        auto back = tweenLocalScale(star.transform(), 1, 1.5f);
        back->setEase(Ease::OutElastic, 1.3f);
        seq->insert(static_cast<float>(i) * 0.05f + 0.1f, back);
    }
    seq->appendInterval(1);
    bool rowDone = false;
    seq->appendCallback([&] { rowDone = true; });
    seq->setLoops(-1);
    // The last star starts at 0.1, shrinks for 0.1 and springs back for 1.5, ending at 1.7; the
    // pause of 1 makes 2.7.
    EXPECT_NEAR(seq->duration(), 2.7f, 1e-5);
    advance(0.125f);
    std::vector<float> firstLoop;
    for (SceneObject* star : stars)
        firstLoop.push_back(star->transform().localScale().x);
    EXPECT_LT(firstLoop[0], 0.5f) << "shrunk, springing back";
    EXPECT_GT(firstLoop[2], 0.5f) << "the last star is still shrinking";
    tweens.step(seq->duration(), seq->duration()); // the same moment of the next loop
    for (size_t i = 0; i < stars.size(); ++i)
        EXPECT_NEAR(stars[i]->transform().localScale().x, firstLoop[i], 1e-4) << "star " << i;
    seq->complete();
    for (SceneObject* star : stars)
        EXPECT_EQ(star->transform().localScale().x, 1);
    EXPECT_TRUE(rowDone) << "a callback at the very end runs on completion";
    EXPECT_FALSE(seq->isActive());
}

TEST_F(TweenTest, SequenceRefusesChangesOnceRunning) {
    Recorded a, b;
    auto seq = sequence(engine);
    seq->append(linear(engine, a, 1, 0.5f));
    advance(0.125f);
    // Refusal leaves the tween with the system, so it still gets stepped and finishes its 0.25 s.
    auto late = linear(engine, b, 1, 0.25f);
    seq->append(late);
    EXPECT_EQ(seq->childCount(), 1);
    advance(0.5f);
    EXPECT_EQ(b.v, 1) << "the refused tween plays on its own";

    auto running = linear(engine, b, 0, 0.25f);
    advance(0.125f);
    auto other = sequence(engine);
    other->append(running);
    EXPECT_EQ(other->childCount(), 0) << "a started tween cannot join a sequence";
}
