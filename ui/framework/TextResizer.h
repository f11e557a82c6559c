// Picks the font size of a group of texts by the screen's shape: the small size on
// narrow screens (width over height below 1.5), the big one otherwise.
#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace platform {
class Text;
}

namespace Game {

struct TextResizer {
    std::vector<platform::Ref<platform::Text>> texts;
    int32_t bigSize = 0;
    int32_t smallSize = 0;

    // Against the screen of the texts' engine.
    void Resize();
    void Resize(float screenAspect);
};

} // namespace Game
