#include "input/DragTresholdUtil.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <limits>

namespace Game {

int DragTresholdUtil::AdaptedThreshold(int threshold, float dpi) {
    // 160 dpi is the density the threshold is meant for; the product truncates towards zero.
    double scaled = static_cast<double>(dpi) * threshold / 160.0;
    if (!(scaled > threshold)) return threshold; // also an unknown (0) or nonsensical density
    return static_cast<int>(std::min(scaled, static_cast<double>(std::numeric_limits<int>::max())));
}

void DragTresholdUtil::start() {
    platform::UISystem* ui = platform::UISystem::of(engine());
    if (!ui) {
        platform::Log::warning("DragTresholdUtil - no event system; drag threshold left as it is");
        return;
    }
    platform::EventSystem& events = ui->eventSystem();
    events.setPixelDragThreshold(AdaptedThreshold(events.pixelDragThreshold(), ui->screenDpi()));
}

} // namespace Game
