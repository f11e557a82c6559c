// One HTTP exchange started by HttpClient. Its result appears, and onComplete runs, only
// inside HttpClient::update() on the thread that calls it, so readers need no locks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class HttpClient;

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return m_url; }

    // True once the exchange has ended: answered, failed, timed out or cancelled.
    bool isDone() const { return m_done; }
    // Done, answered, and the final status is below 400.
    bool succeeded() const { return m_done && m_error.empty(); }
    // The final HTTP status; 0 when no answer arrived.
    long status() const { return m_status; }
    // Why the exchange failed (transport error, refused certificate, time-out, HTTP status
    // of 400 or more, cancellation); empty on success.
    const std::string& error() const { return m_error; }
    // The response body as received, also for error statuses.
    const std::vector<uint8_t>& body() const { return m_body; }
    std::string text() const { return std::string(m_body.begin(), m_body.end()); }

    // Ends the exchange at once: done, failed with error "cancelled", onComplete never runs.
    // Does nothing when already done.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // Runs once inside HttpClient::update() when the exchange ends, unless it was cancelled.
    std::function<void(HttpRequest&)> onComplete;

private:
    friend class HttpClient;
    void finish(long status, std::string error);

    std::string m_url;
    bool m_done = false;
    bool m_cancelled = false;
    long m_status = 0;
    std::string m_error;
    std::vector<uint8_t> m_body;
};

} // namespace platform
