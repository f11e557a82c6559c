#include "platform/services/RatingPrompt.h"

#include "platform/core/Log.h"

namespace platform {

void RatingPrompt::initialize() {
    m_initialized = true;
    Log::info("RatingPrompt - initialised (events " + std::to_string(settings.minCustomEventsCount) + ", delay " +
              std::to_string(settings.delayAfterLaunchInHours) + " h, cool-down " +
              std::to_string(settings.postponeCooldownInHours) + " h)");
}

} // namespace platform
