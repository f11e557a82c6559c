// The analytics service: named events with parameter maps, queued as JSON lines in
// a file of the data directory ("analytics.jsonl"), so a run's events can be read back.
// The file is bounded: past its size it moves to "analytics.jsonl.1" (replacing the older
// one) and a new file starts. A write that fails loses the event's line, nothing more, and
// never leaves part of a line behind. Memory is bounded too: a count per event name and the
// most recent events only, however long the run.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Analytics {
public:
    static constexpr std::uintmax_t DefaultMaxFileBytes = std::uintmax_t(1) << 20;
    static constexpr std::size_t RecentEvents = 256;

    explicit Analytics(std::filesystem::path dataDirectory,
                       std::uintmax_t maxFileBytes = DefaultMaxFileBytes);

    void reportEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

    struct Entry {
        std::string name;
        nlohmann::json parameters;
    };
    // The last RecentEvents events of this run, oldest first.
    const std::deque<Entry>& events() const { return m_events; }
    // Events of that name reported during this run.
    int count(const std::string& name) const;
    const std::filesystem::path& queueFile() const { return m_queueFile; }
    // Where the file goes when it is full; its older content is dropped.
    std::filesystem::path rotatedFile() const;
    // Reads a queue file back (unreadable lines are skipped).
    static std::vector<Entry> readQueue(const std::filesystem::path& file);

private:
    void append(const std::string& line);
    // The queue file opened for appending, or -1; anything but a regular file at its name is
    // moved aside first.
    int openQueue();

    std::filesystem::path m_queueFile;
    std::uintmax_t m_maxFileBytes;
    std::uintmax_t m_fileBytes = 0;
    bool m_failureLogged = false;
    std::deque<Entry> m_events;
    std::map<std::string, int, std::less<>> m_counts;
};

} // namespace platform
