/*
 * Tracks one writer's run of consecutive failures: failed() extends it and decides what is logged,
 * and succeeded() ends it, so the next failure logs its reason at once.
 */
#include "platform/storage/WriteFailureLog.h"

#include "platform/core/Log.h"

#include <chrono>

namespace platform {

namespace {
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

WriteFailureLog::WriteFailureLog(std::string what, Clock clock)
    : m_what(std::move(what)), m_clock(clock ? std::move(clock) : Clock(steadySeconds)) {}

Event<const std::string&>& WriteFailureLog::onFailed() {
    // Built on first use and shared by every writer.
    static Event<const std::string&> event;
    return event;
}

void WriteFailureLog::failed(const std::string& reason) {
    const double now = m_clock();
    ++m_failures;
    // Comes before the interval check, so listeners also hear of failures that are not logged.
    if (onFailed().hasListeners()) onFailed().raise(m_what);
    if (m_failures == 1) {
        Log::error(m_what + ": " + reason);
        m_lastLine = now;
        return;
    }
    // After a line at 0 s, a failure at 59 s is only counted; one at 60 s is logged.
    if (now - m_lastLine < RepeatSeconds) return;
    Log::error(m_what + ": still failing after " + std::to_string(m_failures) + " attempts: " + reason);
    m_lastLine = now;
}

void WriteFailureLog::succeeded() {
    // A success with no failures before it logs nothing.
    if (m_failures == 0) return;
    Log::info(m_what + ": written again after " + std::to_string(m_failures) + " failed attempts");
    m_failures = 0;
}

} // namespace platform
