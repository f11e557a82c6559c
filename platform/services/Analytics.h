// The analytics service: named events with parameter maps, queued as JSON lines in
// a file of the data directory ("analytics.jsonl"), so a run's events can be read back.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Analytics {
public:
    explicit Analytics(std::filesystem::path dataDirectory);

    void reportEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

    struct Entry {
        std::string name;
        nlohmann::json parameters;
    };
    // Events reported during this run, oldest first.
    const std::vector<Entry>& events() const { return m_events; }
    int count(const std::string& name) const;
    const std::filesystem::path& queueFile() const { return m_queueFile; }
    // Reads a queue file back (unreadable lines are skipped).
    static std::vector<Entry> readQueue(const std::filesystem::path& file);

private:
    std::filesystem::path m_queueFile;
    std::vector<Entry> m_events;
};

} // namespace platform
