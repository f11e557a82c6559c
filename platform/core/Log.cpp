/*
 * Hands each log line first to the live captures, then to one output: the host's sink if set, else
 * stderr. Log::write stamps the line with the clock's time and does the routing, reading
 * file-level state that the setters change. A LogCapture joins the shared list when constructed
 * and leaves it when destroyed.
 */
#include "platform/core/Log.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
// Built on first call, so code running during static initialisation finds the list ready.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;
// Borrowed: it must be replaced or set to null before the Time dies, since write() reads through
// it.
const Time* g_clock = nullptr;

std::function<void(const LogLine&)>& sink() {
    static std::function<void(const LogLine&)> function;
    return function;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text), g_clock ? g_clock->realtimeSinceStartup : -1};
    for (LogCapture* capture : captures())
        capture->m_lines.push_back(line);
    if (sink()) {
        sink()(line);
    } else if (g_consoleEnabled && level >= g_consoleLevel) {
        // Without a clock the time is -1 and is left out. The precision bounds the text, as a
        // string_view need not end in a null.
        if (line.time >= 0)
            std::fprintf(stderr, "[%s] %.3f %.*s\n", levelName(level), line.time,
                         static_cast<int>(text.size()), text.data());
        else
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::setSink(std::function<void(const LogLine&)> function) {
    sink() = std::move(function);
}
void Log::setClock(const Time* time) {
    g_clock = time;
}
const Time* Log::clock() {
    return g_clock;
}

void Log::setConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}
void Log::setConsoleEnabled(bool enabled) {
    g_consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    captures().push_back(this);
}
LogCapture::~LogCapture() {
    // Erased by value, so captures may end in any order.
    std::erase(captures(), this);
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: "a a" adds 1 for "a". An empty fragment matches every line.
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

} // namespace platform
