// Adapts the event system's drag threshold to the screen's density once at start-up, so
// a drag starts after the same physical distance on every device (never lowering it).
#pragma once

#include "platform/core/Component.h"

namespace Game {

class DragTresholdUtil : public platform::Component {
public:
    DragTresholdUtil() = default;

    // The threshold for a screen of dpi dots per inch, from one meant for 160 dpi.
    static int AdaptedThreshold(int threshold, float dpi);

protected:
    void start() override;
};

} // namespace Game
