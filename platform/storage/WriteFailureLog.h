// What a writer says about a file it keeps failing to write (a full disk, a folder made
// read-only): the reason once, then at most a line a minute while it goes on, and one line when
// the write works again, so a failing folder cannot flood the log with a line per attempt.
#pragma once

#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace platform {

class WriteFailureLog {
public:
    // Seconds on a steady clock; tests pass their own.
    using Clock = std::function<double()>;
    static constexpr double RepeatSeconds = 60;

    explicit WriteFailureLog(std::string what, Clock clock = {});

    void failed(const std::string& reason);
    void succeeded();
    bool failing() const { return m_failures > 0; }

    // Raised with `what` at every failed write of any writer, so the player can be told that
    // progress is not being kept (by a notice that shows once, whenever it starts listening).
    static Event<const std::string&>& onFailed();

private:
    std::string m_what;
    Clock m_clock;
    long m_failures = 0;
    double m_lastLine = 0;
};

} // namespace platform
