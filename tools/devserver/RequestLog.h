// Every request the devserver received, in arrival order, so tests can read back what a
// client sent (method, path, query and form fields) through GET /devserver/requests.
#pragma once

#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace devserver {

class RequestLog {
public:
    // Oldest entries go once this many are kept: a long local session stays bounded.
    static constexpr size_t MaxEntries = 10000;

    void record(const httplib::Request& request);
    // [{"method", "path", "query": {...}, "form": [[name, value], ...]}, ...]
    nlohmann::json entries() const;

private:
    mutable std::mutex m_mutex;
    std::vector<nlohmann::json> m_entries;
};

} // namespace devserver
