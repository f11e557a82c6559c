// Public header of the cross-promotion kit: the one gate through which every kit message
// reaches the engine log, with a process-wide threshold that the host game may change, and
// where text from outside is escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TevKit {

enum class LogLevel : std::int32_t {
    NONE = 0,        // as the threshold: nothing is written, errors included
    ALL_EVENTS = 1,  // detail: request bodies, cache steps, raw responses
    SOME_EVENTS = 2, // notable events: clicks, counts found, seen-flag refresh
    FEW_EVENTS = 3,  // key events: a placement shown, the platform in use
};

class TevLogs {
public:
    static void SetLevel(LogLevel newLevel) { levelToDisplay = newLevel; }
    static LogLevel GetLevel() { return levelToDisplay; }

    // An information line when the threshold is not NONE and eventLevel reaches it.
    static void Log(std::string_view log, LogLevel eventLevel);
    // Written at SOME_EVENTS and FEW_EVENTS only.
    static void LogWarning(std::string_view log);
    // Written unless the threshold is NONE.
    static void LogError(std::string_view log);
    // What every line becomes: control characters as \n, \r, \t or \xNN, a backslash doubled.
    static std::string Escape(std::string_view text);

private:
    static inline LogLevel levelToDisplay = LogLevel::SOME_EVENTS;
};

} // namespace TevKit
