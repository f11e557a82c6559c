// Which half of the screen drives a flipper.
#pragma once

#include <cstdint>

namespace Game {

enum class FlipperInput : std::int32_t { Left = 0, Right = 1, All = 2 };

} // namespace Game
