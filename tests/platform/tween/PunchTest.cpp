/*
 * Punch tweens push a value away from its start and must bring it back exactly. Two tests play
 * punches on scene objects and watch the scale or position, while the vibrato test samples the
 * offset curve directly and needs no engine.
 */
#include "tests/platform/tween/TweenTestSupport.h"

#include "platform/core/SceneObject.h"

using namespace platform;

TEST_F(TweenTest, PunchSwingsAndReturnsToItsStart) {
    struct Case {
        float elasticity;
        bool swingsBelow;
    };
    for (const Case c : {Case{1, true}, Case{0.5f, true}, Case{0, false}}) {
        SCOPED_TRACE("elasticity " + std::to_string(c.elasticity));
        SceneObject& block = engine.createObject("block");
        block.transform().setLocalScale({1, 1, 1});
        bool completed = false;
        auto punch = punchScale(block.transform(), {0.5f, 0.5f, 0}, 0.5f, 4, c.elasticity);
        punch->onComplete([&] { completed = true; });
        float highest = 1, lowest = 1;
        // 40 steps of 1/64 s make 0.625 s, enough to pass the 0.5 s duration. The fine steps
        // matter: advance() moves by 1/8 s and would miss the crests.
        for (int i = 0; i < 40; ++i) {
            tweens.step(1 / 64.0f, 1 / 64.0f);
            highest = std::max(highest, block.transform().localScale().x);
            lowest = std::min(lowest, block.transform().localScale().x);
            EXPECT_EQ(block.transform().localScale().z, 1) << "no punch along z";
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(block.transform().localScale(), (Vector3{1, 1, 1}));
        // The start of 1 plus the punch of 0.5 caps the scale at 1.5.
        EXPECT_GT(highest, 1.4f);
        EXPECT_LE(highest, 1.5f);
        // Elasticity sets the swing below the start: at 1 the scale must dip under 0.8, at 0.5
        // under 0.9, and at 0 it never drops below 1.
        if (c.swingsBelow)
            EXPECT_LT(lowest, 1 - 0.2f * c.elasticity);
        else
            EXPECT_EQ(lowest, 1);
    }
}

TEST(Punch, VibratoCountsTheSwingsOut) {
    auto swingsOut = [](int vibrato) {
        // The null accessors are never needed, since only offsetAt is called.
        PunchTween punch(nullptr, nullptr, {1, 0, 0}, 1, vibrato, 1);
        int crossings = 0;
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            float x = punch.offsetAt(static_cast<float>(i) / 1000.0f).x;
            // Counts rises from zero or below to above zero; previous starts at 0, so the first
            // swing counts too.
            if (previous <= 0 && x > 0) ++crossings;
            previous = x;
        }
        return crossings;
    };
    EXPECT_EQ(swingsOut(1), 1);
    EXPECT_EQ(swingsOut(5), 5);
    EXPECT_EQ(swingsOut(0), 1) << "at least one swing";
}

TEST_F(TweenTest, CompletingAPunchRestoresTheStart) {
    SceneObject& object = engine.createObject("label");
    object.transform().setLocalPosition({3, 1, 0});
    auto punch = punchPosition(object.transform(), {0, 2, 0}, 1, 10, 1);
    advance(0.125f);
    EXPECT_NE(object.transform().localPosition(), (Vector3{3, 1, 0}));
    // The end of a punch is its start, so completing early undoes the offset.
    punch->complete();
    EXPECT_EQ(object.transform().localPosition(), (Vector3{3, 1, 0}));
}
