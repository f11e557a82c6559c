// Named axis directions (x to the right, y up, z forward) that authored components pick from.
#pragma once

#include <cstdint>

namespace Game {

enum class Vector3Direction : std::int32_t {
    Up = 0,
    Down = 1,
    Right = 2,
    Left = 3,
    Foward = 4,
    Back = 5,
    Special = 6,
};

} // namespace Game
