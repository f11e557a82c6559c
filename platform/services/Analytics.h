// The analytics service: named events with parameter maps, queued as JSON lines in
// a file of the data directory ("analytics.jsonl"), so a run's events can be read back.
// The file is bounded: past its size it moves to "analytics.jsonl.1" (replacing the older
// one) and a new file starts. A write that fails loses the event's line, nothing more.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Analytics {
public:
    static constexpr std::uintmax_t DefaultMaxFileBytes = std::uintmax_t(1) << 20;

    explicit Analytics(std::filesystem::path dataDirectory,
                       std::uintmax_t maxFileBytes = DefaultMaxFileBytes);

    void reportEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

    struct Entry {
        std::string name;
        nlohmann::json parameters;
    };
    // Events reported during this run, oldest first.
    const std::vector<Entry>& events() const { return m_events; }
    int count(const std::string& name) const;
    const std::filesystem::path& queueFile() const { return m_queueFile; }
    // Where the file goes when it is full; its older content is dropped.
    std::filesystem::path rotatedFile() const;
    // Reads a queue file back (unreadable lines are skipped).
    static std::vector<Entry> readQueue(const std::filesystem::path& file);

private:
    void append(const std::string& line);

    std::filesystem::path m_queueFile;
    std::uintmax_t m_maxFileBytes;
    std::uintmax_t m_fileBytes = 0;
    bool m_failureLogged = false;
    std::vector<Entry> m_events;
};

} // namespace platform
