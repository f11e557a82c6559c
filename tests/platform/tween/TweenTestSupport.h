// The quiet test engine with its tween system, plus a way to step the tweens
// by an exact amount of time.
#pragma once

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace corvel::test {

class TweenTest : public ::testing::Test {
protected:
    platform::Engine engine{quietEngine()};
    platform::TweenSystem& tweens = engine.addSystem<platform::TweenSystem>(engine);

    // Steps of 1/8 s are exact in binary, so positions land on their marks.
    static constexpr float Step = 0.125f;
    void advance(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += Step)
            tweens.step(Step, Step);
    }
};

} // namespace corvel::test

using corvel::test::TweenTest;
