// The engine log: debug, information, warning and error lines, each carrying the engine's
// time since start-up (simulated on a headless run), printed as "[info] 12.350 text". Debug
// lines stay off the console unless asked for. A host routes the lines into its own log with a
// sink; tests install a LogCapture to read what was written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    double time = -1; // seconds since the engine's start-up; negative when no engine runs
};

struct Time;

class Log {
public:
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Lines below this level are not printed to the console (captures still see them);
    // Info at first.
    static void setConsoleLevel(LogLevel level);
    static void setConsoleEnabled(bool enabled);
    // Every line goes to the sink instead of the console, whatever its level (the host
    // filters); an empty sink brings the console back.
    static void setSink(std::function<void(const LogLine&)> sink);
    // The clock the lines carry; an Engine sets its own while it lives. Null: no time.
    static void setClock(const Time* time);
    static const Time* clock();
};

// Records every line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_lines; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
};

} // namespace platform
