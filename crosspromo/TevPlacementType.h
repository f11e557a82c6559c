// Public header of the cross-promotion kit: the kinds of placement. The configuration
// produces FULLSCREEN, NATIVE and SQUARE; APP_PAGE and EMBED are known to the displayer only.
#pragma once

#include <cstdint>

namespace TevKit {

enum class TevPlacementType : std::int32_t {
    FULLSCREEN = 0,
    APP_PAGE = 1,
    EMBED = 2,
    NATIVE = 3,
    SQUARE = 4,
};

} // namespace TevKit
