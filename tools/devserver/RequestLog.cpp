// Thread-safe request records: httplib answers on a pool of threads.
#include "RequestLog.h"

#include "Routes.h"

namespace devserver {

// Keeps a bounded history of requests as JSON: each entry is built without the lock, then appended
// under the mutex that entries() also holds while it copies the list.
void RequestLog::record(const httplib::Request& request) {
    nlohmann::json query = nlohmann::json::object();
    // A name given twice keeps only its last value here, while the form below is a list of pairs
    // and keeps repeats.
    for (const auto& [name, value] : request.params)
        query[name] = value;
    nlohmann::json form = nlohmann::json::array();
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
        for (const auto& [name, value] : decodeForm(request.body))
            form.push_back({name, value});
    nlohmann::json entry = {{"method", request.method},
                            {"path", request.path},
                            {"query", query},
                            {"form", form},
                            {"range", request.get_header_value("Range")}};
    std::lock_guard lock(m_mutex);
    // Drops the oldest entry before adding, so the list never exceeds MaxEntries.
    if (m_entries.size() >= MaxEntries) m_entries.erase(m_entries.begin());
    m_entries.push_back(std::move(entry));
}

nlohmann::json RequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return nlohmann::json(m_entries);
}

} // namespace devserver
