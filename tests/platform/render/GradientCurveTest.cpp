// Gradient and curve evaluation against tables of known values.
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {
void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}
} // namespace

// Colours run red, green, blue at 0, 0.5 and 1, while alpha falls from 1 to 0 over the whole
// range. At t = 0.25 the colour is halfway from red to green, (0.5, 0.5, 0), but alpha is only a
// quarter of the way down, 0.75.
TEST(Gradient, BlendEvaluatesColourAndAlphaKeysSeparately) {
    // Keys given out of order on purpose: they are sorted on the way in.
    Gradient g({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}}, {{1, 0.0f}, {0, 1.0f}});
    struct Row {
        float t;
        Color expected;
    } rows[] = {
        {-1.0f, {1, 0, 0, 1}}, // clamped to 0
        {0.0f, {1, 0, 0, 1}},    {0.25f, {0.5f, 0.5f, 0, 0.75f}},
        {0.5f, {0, 1, 0, 0.5f}}, {0.75f, {0, 0.5f, 0.5f, 0.25f}},
        {1.0f, {0, 0, 1, 0}},    {2.0f, {0, 0, 1, 0}}, // clamped to 1
    };
    for (const Row& r : rows)
        expectColor(g.evaluate(r.t), r.expected, "t=" + std::to_string(r.t));
}

// Halfway between the colour keys at 0.25 and 0.75 the grey is 0.4. The single alpha key applies
// at every position, before and after its own time.
TEST(Gradient, KeysInsideTheRangeHoldTheirValueOutside) {
    Gradient g({{{0.2f, 0.2f, 0.2f}, 0.25f}, {{0.6f, 0.6f, 0.6f}, 0.75f}}, {{0.5f, 0.4f}});
    expectColor(g.evaluate(0.0f), {0.2f, 0.2f, 0.2f, 0.5f}, "before the first key");
    expectColor(g.evaluate(0.5f), {0.4f, 0.4f, 0.4f, 0.5f}, "between");
    expectColor(g.evaluate(1.0f), {0.6f, 0.6f, 0.6f, 0.5f}, "after the last key");
}

// A position takes the value of the first key at or after it, so 0.3 is still red and 0.31 already
// blue. Alpha follows the same rule with its own keys: the one at time 0 covers only the start,
// the one at 0.6 covers what follows, and past the last key its value is held.
TEST(Gradient, FixedModeHoldsEachKeyOverTheStretchEndingAtIt) {
    Gradient g({{{1, 0, 0}, 0.3f}, {{0, 0, 1}, 1.0f}}, {{1, 0.0f}, {0.2f, 0.6f}}, GradientMode::Fixed);
    expectColor(g.evaluate(0.0f), {1, 0, 0, 1}, "0");
    expectColor(g.evaluate(0.3f), {1, 0, 0, 0.2f}, "at the first colour key");
    expectColor(g.evaluate(0.31f), {0, 0, 1, 0.2f}, "just past it");
    expectColor(g.evaluate(0.61f), {0, 0, 1, 0.2f}, "past the last alpha key");
}

TEST(Gradient, NotANumberReadsAsTheStart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (GradientMode mode : {GradientMode::Blend, GradientMode::Fixed}) {
        Gradient g({{{1, 0, 0}, 0.2f}, {{0, 0, 1}, 0.8f}}, {{0.5f, 0.1f}, {1, 0.9f}}, mode);
        expectColor(g.evaluate(nan), g.evaluate(0), "NaN position");
        // The NaN time must become 0 when the keys are taken in, which puts green first in either
        // mode. With no alpha keys the result is opaque.
        Gradient keyed({{{0, 1, 0}, nan}, {{0, 0, 1}, 1}}, {}, mode);
        expectColor(keyed.evaluate(0), {0, 1, 0, 1}, "a NaN key time is 0");
        EXPECT_EQ(keyed.colorKeys().front().time, 0.0f);
    }
}

TEST(Gradient, DefaultsAndEmptyKeyLists) {
    expectColor(Gradient().evaluate(0.4f), Color::white(), "fresh gradient");
    expectColor(Gradient({}, {}).evaluate(0.4f), Color::white(), "no keys");
    Gradient g;
    g.setKeys({{{0, 0, 0}, 0}, {{1, 1, 1}, 1}}, {});
    expectColor(g.evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1}, "colour keys only");
    // The missing alpha reads as 1 without a key being added to the list.
    EXPECT_EQ(g.alphaKeys().size(), 0u);
}

// Key fields are time, value, arriving slope, leaving slope. The ease rows follow 3u² - 2u³: at u
// = 0.25 that is 0.1875 - 0.03125 = 0.15625. In the tangent row, the leaving slope 2 is multiplied
// by the segment's length 2 and the weight 0.125, giving 0.5, and half of the end value 1 adds
// another 0.5; without the length the result would be 0.75. An infinite slope holds the earlier
// value until the next key's exact time.
TEST(Curve, HermiteSegmentsClampedAtBothEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        Curve curve;
        float t;
        float expected;
    } rows[] = {
        {"empty", Curve(), 0.5f, 0},
        {"one key", Curve({{2, 7}}), -3, 7},
        {"linear mid", Curve::linear(0, 0, 2, 4), 0.5f, 1},
        {"linear before", Curve::linear(0, 0, 2, 4), -1, 0},
        {"linear after", Curve::linear(0, 0, 2, 4), 3, 4},
        {"ease quarter", Curve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease half", Curve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease three quarters", Curve::easeInOut(0, 0, 1, 1), 0.75f, 0.84375f},
        {"constant", Curve::constant(0, 1, 3), 0.6f, 3},
        // Slope 2 leaving (0, 0), flat arriving at (2, 1): the middle overshoots to 1.
        {"tangents scale with the segment", Curve({{0, 0, 0, 2}, {2, 1, 0, 0}}), 1, 1},
        {"three keys, second segment", Curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}}), 2, 0.5f},
        {"exactly on a middle key", Curve({{0, 0, 0, 0}, {1, 5, 0, 0}, {3, 0, 0, 0}}), 1, 5},
        {"step (infinite tangent)", Curve({{0, 1, 0, inf}, {1, 9, 0, 0}}), 0.99f, 1},
        {"step reaches the next key", Curve({{0, 1, 0, inf}, {1, 9, 0, 0}}), 1, 9},
        // NaN compares false with every key: it must not fall past the last one.
        {"NaN time", Curve::linear(0, 2, 1, 5), std::nanf(""), 2},
        {"NaN time, three keys", Curve({{0, 3, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}}), std::nanf(""), 3},
        {"infinite time", Curve::linear(0, 2, 1, 5), inf, 5},
        {"minus infinite time", Curve::linear(0, 2, 1, 5), -inf, 2},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(r.curve.evaluate(r.t), r.expected, 1e-5f) << r.name;
}

TEST(Curve, KeysStaySortedAndUniqueInTime) {
    Curve c({{1, 10}, {0, 0}, {1, 99}});
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[1].value, 10) << "of two keys at one time the first given is kept";
    // addKey returns the index at which the key was inserted, here between times 0 and 1, or -1
    // when that time is taken, leaving the curve as it was.
    EXPECT_EQ(c.addKey({0.5f, 5}), 1);
    EXPECT_EQ(c.addKey({0.5f, 6}), -1);
    EXPECT_EQ(c.length(), 3);
}

TEST(Curve, KeysAtNoFiniteTimeOrValueAreLeftOut) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    // Only (0, 0) and (1, 2) are finite in both fields. A NaN time would also upset the sorting,
    // as it compares false with every other time.
    Curve c({{nan, 1}, {0, 0}, {inf, 3}, {0.5f, nan}, {-inf, 4}, {1, 2}, {0.25f, inf}});
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[1].time, 1);
    for (Keyframe key : {Keyframe{nan, 1}, Keyframe{inf, 1}, Keyframe{0.5f, -inf}})
        EXPECT_EQ(c.addKey(key), -1);
    EXPECT_EQ(c.length(), 2);
    // Midway between the values 0 and 2 of the remaining keys: none of the rejected ones bends the
    // curve.
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1);
}
