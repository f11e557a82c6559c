// The ratio of two shared integers (the level's progress: score over the score needed).
#pragma once

#include "shared/IntVariable.h"

#include <memory>

namespace Game {

class IntVariableRatio {
public:
    IntVariableRatio() = default;
    IntVariableRatio(std::shared_ptr<IntVariable> top, std::shared_ptr<IntVariable> bottom)
        : dividend(std::move(top)), divisor(std::move(bottom)) {}

    std::shared_ptr<IntVariable> dividend;
    std::shared_ptr<IntVariable> divisor;

    // Float division with no guard: a zero divisor gives an infinity, or NaN for 0 / 0.
    // A variable that is not wired reads as 0.
    float GetRatio() const;
};

} // namespace Game
