/*
 * Records named events in memory and appends each as one JSON line to a size-bounded file. The
 * byte count is read from disk once at start and then kept by append(), which uses it to decide
 * when to rotate. The in-memory list is filled first, so count() includes events whose line could
 * not be written.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>

namespace platform {

Analytics::Analytics(std::filesystem::path dataDirectory, std::uintmax_t maxFileBytes)
    : m_queueFile(std::move(dataDirectory) / "analytics.jsonl"), m_maxFileBytes(maxFileBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(m_queueFile, ec);
    // Without a file the size query fails and the count stays 0.
    if (!ec) m_fileBytes = size;
}

std::filesystem::path Analytics::rotatedFile() const {
    std::filesystem::path file = m_queueFile;
    file += ".1";
    return file;
}

void Analytics::reportEvent(const std::string& name, const nlohmann::json& parameters) {
    m_events.push_back({name, parameters});
    append(nlohmann::json{{"event", name}, {"parameters", parameters}}.dump() + '\n');
}

void Analytics::append(const std::string& line) {
    // With a limit of 100 and 90 bytes on file, a line of 10 still fits and one of 11 rotates. An
    // empty file is not rotated, so a line longer than the limit is still written.
    if (m_fileBytes > 0 && m_fileBytes + line.size() > m_maxFileBytes) {
        std::error_code ec;
        std::filesystem::rename(m_queueFile, rotatedFile(), ec);
        if (ec) std::filesystem::remove(m_queueFile, ec);
        m_fileBytes = 0;
    }
    std::ofstream out(m_queueFile, std::ios::app | std::ios::binary);
    out << line;
    // Closing flushes the buffer, so a failed write shows in the stream state tested next.
    out.close();
    if (out) {
        m_fileBytes += line.size();
        return;
    }
    // A full disk or a file-size limit: the event stays in memory, the run goes on.
    if (!m_failureLogged)
        Log::warning("Analytics - cannot append to " + m_queueFile.string() +
                     "; events are not written to the file");
    m_failureLogged = true;
    // Part of the line may have reached the disk, so the count is taken from the file again.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(m_queueFile, ec);
    m_fileBytes = ec ? 0 : size;
}

int Analytics::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(m_events.begin(), m_events.end(), [&](auto& e) { return e.name == name; }));
}

std::vector<Analytics::Entry> Analytics::readQueue(const std::filesystem::path& file) {
    std::vector<Entry> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The false makes a malformed line come back as discarded instead of throwing.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("event")) continue;
        out.push_back({j["event"].get<std::string>(), j.value("parameters", nlohmann::json::object())});
    }
    return out;
}

} // namespace platform
