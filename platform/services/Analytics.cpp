#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>

namespace platform {

Analytics::Analytics(std::filesystem::path dataDirectory) : m_queueFile(std::move(dataDirectory) / "analytics.jsonl") {}

void Analytics::reportEvent(const std::string& name, const nlohmann::json& parameters) {
    m_events.push_back({name, parameters});
    std::ofstream out(m_queueFile, std::ios::app);
    if (!out) {
        Log::warning("Analytics - cannot append to " + m_queueFile.string());
        return;
    }
    out << nlohmann::json{{"event", name}, {"parameters", parameters}}.dump() << '\n';
}

int Analytics::count(const std::string& name) const {
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [&](auto& e) { return e.name == name; }));
}

std::vector<Analytics::Entry> Analytics::readQueue(const std::filesystem::path& file) {
    std::vector<Entry> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("event")) continue;
        out.push_back({j["event"].get<std::string>(), j.value("parameters", nlohmann::json::object())});
    }
    return out;
}

} // namespace platform
