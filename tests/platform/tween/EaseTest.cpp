/*
 * Checks the ease functions directly, without an engine or running tweens. One test walks the enum
 * for what the curves share: their end points and a name that converts back to the same curve.
 * Another compares chosen points with values worked out by hand, and the last varies the optional
 * parameters of the elastic and back curves.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The walk needs Linear to be the first enumerator, InOutBounce the last, and no gaps in
    // between; a curve placed outside that range would not be tested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(ease::name(e)));
        EXPECT_NEAR(ease::evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(ease::evaluate(e, 1), 1, 1e-6);
        EXPECT_EQ(ease::fromName(ease::name(e)), e);
    }
    EXPECT_FALSE(ease::fromName("Wobbly").has_value());
}

TEST(Ease, SpotValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The In curves mirror the Out curves: InBounce at 0.5 is 1 - 0.765625 = 0.234375. The InOut
    // curves squeeze both into halves: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.075f, 1.0f},      // a quarter period in: at rest
        {Ease::OutElastic, 0.15f, 1.3535534f}, // the first crest: 1 + 2^-1.5
        {Ease::InElastic, 0.925f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ease::name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease::evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(Ease, ParametersShapeElasticAndBackCurves) {
    // Finds the highest of 999 samples strictly between 0 and 1.
    auto crest = [](float amplitude) {
        float best = 0;
        for (int i = 1; i < 1000; ++i)
            best = std::max(best, ease::outElastic(static_cast<float>(i) / 1000.0f, amplitude));
        return best;
    };
    EXPECT_GT(crest(1.3f), crest(1.0f) + 0.1f) << "a larger amplitude overshoots further";
    EXPECT_NEAR(crest(0.5f), crest(1.0f), 1e-6) << "amplitudes below 1 count as 1";
    EXPECT_NEAR(ease::evaluate(Ease::OutElastic, 0.3f, 1.3f), ease::outElastic(0.3f, 1.3f), 1e-7);
    // The same third argument is the amplitude for an elastic curve and the overshoot for a back
    // curve.
    EXPECT_NEAR(ease::evaluate(Ease::OutBack, 0.5f, 0.0f), ease::outCubic(0.5f), 1e-6)
        << "no overshoot leaves the cubic";
    EXPECT_GT(std::abs(ease::outElastic(0.3f, 1, 0.6f) - ease::outElastic(0.3f, 1, 0)), 0.1f)
        << "the period sets the swing";
}
