// HTTP and HTTPS client on libcurl's multi interface, stepped by the frame loop. Transfers
// progress inside update(); completions are delivered there, on the calling thread.
#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/NetSettings.h"
#include "platform/net/TransferRules.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class HttpClient {
public:
    // Ordered name/value pairs: servers may depend on the order of form fields.
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    // System certificate store and the default time-out.
    HttpClient();
    // Takes the CA bundle, the request time-out and the user agent from the settings.
    explicit HttpClient(const NetSettings& settings);
    // In-flight requests end as failed ("client shut down") without their callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The largest answer a request takes unless it names its own limit.
    static constexpr std::size_t DefaultMaxBodyBytes = TransferRules::DefaultMaxBodyBytes;

    // Reading stops at `maxBodyBytes`: a longer answer fails ("response larger than ...") and
    // is never held whole in memory. Each kind of download names the limit its readers keep.
    // Every request keeps TransferRules::redirectAllowed: an HTTPS request never goes to HTTP.
    std::shared_ptr<HttpRequest> get(const std::string& url, std::size_t maxBodyBytes = DefaultMaxBodyBytes);
    // application/x-www-form-urlencoded; sent with a Content-Length, or in chunks when asked.
    std::shared_ptr<HttpRequest> postForm(const std::string& url, const FormFields& fields,
                                          bool chunked = false,
                                          std::size_t maxBodyBytes = DefaultMaxBodyBytes);
    // Streams the answer into `file` instead of memory; the request's body stays empty. When
    // the file already holds bytes (an earlier try), asks for the rest with a range request
    // and appends; a server that answers the whole body again starts the file over. Ends on
    // a lack of progress (see DownloadLimits), not on the total time-out. Only a 2xx answer
    // is written; on failure the file keeps what arrived, for the next try to resume.
    std::shared_ptr<HttpRequest> download(const std::string& url, const std::filesystem::path& file,
                                          const DownloadLimits& limits);
    std::shared_ptr<HttpRequest> postBytes(const std::string& url, std::vector<uint8_t> bytes,
                                           const std::string& contentType, bool chunked = false);
    std::shared_ptr<HttpRequest> postText(const std::string& url, const std::string& text,
                                          const std::string& contentType = "text/plain; charset=utf-8",
                                          bool chunked = false);

    // Moves every transfer forward without blocking and delivers the completions: sets each
    // finished request's result and runs its onComplete. Call once per frame. A callback may
    // start or cancel requests, and may destroy this client.
    void update();

    // Blocks until a transfer has something to do or `maxMilliseconds` pass. For tests and
    // tools that have no frame loop; the engine never calls it.
    void wait(int maxMilliseconds);

    // Requests started and not yet delivered by update().
    size_t pendingCount() const { return m_transfers.size() + m_completed.size(); }

    // Applies to requests started afterwards.
    void setTimeoutSeconds(double seconds) { m_timeoutSeconds = seconds; }
    double timeoutSeconds() const { return m_timeoutSeconds; }
    const std::string& caBundle() const { return m_caBundle; }

    // The form body as application/x-www-form-urlencoded: space as '+', everything but
    // letters, digits and "*-._" percent-encoded.
    static std::string encodeForm(const FormFields& fields);

private:
    struct Transfer;
    struct Completion {
        std::shared_ptr<HttpRequest> request;
        long status = 0;
        std::string error;
        std::vector<uint8_t> body;
    };

    std::shared_ptr<HttpRequest> start(const std::string& url, const std::string* upload,
                                       const std::string& contentType, bool chunked,
                                       std::size_t maxBodyBytes = DefaultMaxBodyBytes,
                                       const std::filesystem::path* file = nullptr,
                                       const DownloadLimits* limits = nullptr);
    // Sets each finished request's result and runs its onComplete, in arrival order.
    void deliverCompleted();
    // Ends the requests that finished but were not delivered, without their callbacks.
    void finishUndelivered();
    // Where the browser's transfers end (HttpClientWeb.cpp).
    friend struct BrowserFetchBridge;
    void finishBrowserTransfer(int id, long status, std::string error, std::vector<uint8_t> body,
                               const std::string& finalUrl);
    void dropCancelled();
    void collectFinished();
    void removeTransfer(void* easy);
    // Makes the multi handle at the first request; false when there is none to be had.
    bool ensureMulti();

    void* m_multi = nullptr;    // CURLM*, kept opaque so users of this header need no curl
    bool m_multiFailed = false; // reported once
    std::unordered_map<void*, std::unique_ptr<Transfer>> m_transfers;
    std::deque<Completion> m_completed;
    std::string m_caBundle;
    std::string m_userAgent;
    double m_timeoutSeconds = 10.0;
    // Expires when the client is destroyed, so update() can stop if a callback destroyed it.
    std::shared_ptr<int> m_aliveToken = std::make_shared<int>(0);
};

} // namespace platform
