// The kit's level filter in front of the engine log; texts go out exactly as given.
#include "crosspromo/TevLogs.h"

#include "platform/core/Log.h"

namespace TevKit {

void TevLogs::Log(std::string_view log, LogLevel eventLevel) {
    if (levelToDisplay == LogLevel::NONE) return;
    if (static_cast<std::int32_t>(eventLevel) < static_cast<std::int32_t>(levelToDisplay)) return;
    platform::Log::info(log);
}

void TevLogs::LogWarning(std::string_view log) {
    if (levelToDisplay == LogLevel::SOME_EVENTS || levelToDisplay == LogLevel::FEW_EVENTS)
        platform::Log::warning(log);
}

void TevLogs::LogError(std::string_view log) {
    if (levelToDisplay != LogLevel::NONE) platform::Log::error(log);
}

} // namespace TevKit
