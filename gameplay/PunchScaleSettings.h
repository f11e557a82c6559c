// The four settings of a punch animation of scale.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace Game {

struct PunchScaleSettings {
    platform::Vector3 punch{0.3f, 0.3f, 0};
    float duration = 0.25f;
    std::int32_t vibrato = 6;
    float elasticity = 0.5f; // 0..1
};

} // namespace Game
