// libcurl multi-interface transfers: one easy handle per request, all driven by update().
#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/net/detail/CurlLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

using net_detail::curlLibrary;

// Loopback never goes through a proxy, whatever the environment says about other hosts.
std::string noProxyList() {
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) {
            list = std::string(value) + "," + list;
            break;
        }
    }
    return list;
}

std::string trimLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

} // namespace

// The state of one request while libcurl works on it. libcurl holds this object's address as the
// user pointer of its callbacks, so it must not move; m_transfers therefore owns it through a
// unique_ptr.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // An own copy of the body, read by libcurl during later update() calls. uploadOffset is the
    // next byte onUpload hands out.
    std::string upload;
    size_t uploadOffset = 0;
    std::vector<uint8_t> body;
    std::string statusLine;
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    // Both flags are set inside callbacks and read by collectFinished, which reports them instead
    // of libcurl's more general error.
    bool tooLarge = false;
    bool insecureRedirect = false;
    // Download into a file: the bytes it held before this try, and whether this answer's
    // first byte has been seen (then a 200 to a range request starts the file over).
    std::FILE* file = nullptr;
    // Counts the whole file, resumed bytes included, so the size limit holds for the file and not
    // for one try.
    std::size_t fileBytes = 0;
    std::size_t resumedFrom = 0;
    bool answerStarted = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must have left the multi handle before this runs; removeTransfer and
    // ~HttpClient see to that.
    ~Transfer() {
        // Both are only ever made through the library.
        if (headers) curlLibrary()->slist_free_all(headers);
        if (easy) curlLibrary()->easy_cleanup(easy);
        if (file) std::fclose(file);
    }

    long responseCode() const {
        long code = 0;
        curlLibrary()->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    // Returns the number of bytes taken; anything other than `bytes` makes libcurl end the
    // transfer with a write error. The status is checked once, at the first body bytes, when the
    // headers are already in.
    size_t toFile(const char* data, size_t bytes) {
        if (!answerStarted) {
            answerStarted = true;
            const long code = responseCode();
            // An error page is no part of the file; the transfer ends as failed.
            if (code < 200 || code >= 300) return 0;
            // With 1000 bytes held, a 206 carries the rest and is appended, while a 200 carries
            // everything, so the file is emptied and counting restarts at 0.
            if (resumedFrom > 0 && code != 206) {
                if (std::fflush(file) != 0 || !std::freopen(nullptr, "wb", file)) return 0;
                fileBytes = 0;
            }
        }
        // The min keeps the unsigned subtraction from wrapping when the file is already over the
        // limit: limit 100 with 150 held leaves room for 0. With 70 held there is room for 30, so
        // a block of 40 is refused whole.
        if (bytes > maxBodyBytes - std::min(maxBodyBytes, fileBytes)) {
            tooLarge = true;
            return 0;
        }
        if (std::fwrite(data, 1, bytes, file) != bytes) return 0;
        fileBytes += bytes;
        return bytes;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (self->request->isCancelled()) return 0; // aborts the transfer
        if (self->file) return self->toFile(data, bytes);
        // The body never grows past the limit, so this subtraction cannot wrap. With a limit of 10
        // and 7 bytes held, 3 more are taken and 4 are refused.
        if (bytes > self->maxBodyBytes - self->body.size()) {
            self->tooLarge = true;
            return 0;
        }
        self->body.insert(self->body.end(), data, data + bytes);
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        // Each response of a redirect chain starts with its status line; the last one wins.
        if (line.starts_with("HTTP/")) self->statusLine = trimLineEnd(std::string(line));
        const bool redirect = self->statusLine.size() > 9 && self->statusLine[9] == '3';
        if (redirect && line.size() > 9 && (line.starts_with("Location:") || line.starts_with("location:"))) {
            std::string target = trimLineEnd(std::string(line.substr(9)));
            target.erase(0, target.find_first_not_of(' '));
            if (!TransferRules::redirectAllowed(self->request->url(), target)) self->insecureRedirect = true;
        }
        // Header lines are accepted whole, so nothing here stops a transfer; the flag makes
        // collectFinished report the failure.
        return bytes;
    }

    // Hands out the next piece of a chunked upload. With 10 bytes, offset 8 and room for 16 it
    // copies 2; the next call returns 0, which tells libcurl that the body is complete.
    static size_t onUpload(char* buffer, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t room = size * count;
        size_t left = self->upload.size() - self->uploadOffset;
        size_t n = left < room ? left : room;
        self->upload.copy(buffer, n, self->uploadOffset);
        self->uploadOffset += n;
        return n;
    }

    // A redirect or a retried connection sends the body again from the start.
    static int onSeek(void* user, curl_off_t offset, int origin) {
        auto* self = static_cast<Transfer*>(user);
        // Only absolute positions inside the body are accepted. An offset equal to the size is
        // valid and leaves nothing to send.
        if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > self->upload.size())
            return CURL_SEEKFUNC_CANTSEEK;
        self->uploadOffset = static_cast<size_t>(offset);
        return CURL_SEEKFUNC_OK;
    }
};

HttpClient::HttpClient() : HttpClient(NetSettings{}) {}

HttpClient::HttpClient(const NetSettings& settings)
    : m_caBundle(settings.caBundle), m_userAgent(settings.userAgent),
      m_timeoutSeconds(settings.requestTimeoutSeconds) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as not found instead of throwing.
    // This only warns, since plain HTTP needs no bundle.
    if (!m_caBundle.empty() && !std::filesystem::is_regular_file(m_caBundle, ec)) {
        Log::warning("HttpClient - CA bundle " + m_caBundle + " not found; HTTPS requests will fail");
    }
}

// The token goes first, so a deliverCompleted() still on the stack, whose callback destroyed the
// client, sees it expired and stops. After that the order is libcurl's: easy handles leave the
// multi handle, are cleaned up by clear(), and the multi handle goes last.
HttpClient::~HttpClient() {
    m_aliveToken.reset();
    for (auto& [easy, transfer] : m_transfers) {
        curlLibrary()->multi_remove_handle(m_multi, easy);
        if (!transfer->request->isDone()) transfer->request->finish(0, "client shut down");
    }
    m_transfers.clear();
    finishUndelivered();
    if (m_multi) curlLibrary()->multi_cleanup(m_multi);
}

bool HttpClient::ensureMulti() {
    // The library is opened with the first request, not with the client (see CurlLibrary.h).
    if (m_multi || m_multiFailed) return m_multi != nullptr;
    if (const net_detail::CurlLibrary* curl = curlLibrary()) m_multi = curl->multi_init();
    if (!m_multi) {
        // Failure is final: later requests do not try again, and each ends with an error through
        // m_completed.
        m_multiFailed = true;
        Log::error("HttpClient - no transfer machinery; every request will fail");
    }
    return m_multi != nullptr;
}

// Every request kind ends up here. A null `upload` means GET; `file` and `limits` are given
// together, by download(). A request is returned even when setup fails: the failure is queued, so
// the caller can still set onComplete before update() delivers it. On those early returns the
// unique_ptr releases the file and the easy handle.
std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, const std::string* upload,
                                               const std::string& contentType, bool chunked,
                                               std::size_t maxBodyBytes, const std::filesystem::path* file,
                                               const DownloadLimits* limits) {
    auto request = std::make_shared<HttpRequest>(url);
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBodyBytes = maxBodyBytes;
    if (file) {
        std::error_code ec;
        // A missing file counts as 0 bytes held, so no range is asked for.
        const auto held =
            std::filesystem::is_regular_file(*file, ec) ? std::filesystem::file_size(*file, ec) : 0;
        transfer->resumedFrom = ec ? 0 : static_cast<std::size_t>(held);
        transfer->fileBytes = transfer->resumedFrom;
        // Append mode creates a missing file and puts resumed bytes behind the ones already there.
        transfer->file = std::fopen(file->c_str(), "ab");
        if (!transfer->file) {
            m_completed.push_back({request, 0, "cannot write " + file->string(), {}});
            return request;
        }
    }
    const net_detail::CurlLibrary* curl = ensureMulti() ? curlLibrary() : nullptr;
    transfer->easy = curl ? curl->easy_init() : nullptr;
    if (!transfer->easy) {
        // Reported through update() like every other outcome.
        m_completed.push_back({request, 0, "cannot create a transfer", {}});
        return request;
    }
    CURL* easy = transfer->easy;
    Transfer* raw = transfer.get();
    // Read once, at the first request that gets this far; later changes to the environment have no
    // effect.
    static const std::string noProxy = noProxyList();
    // 2.5 seconds gives 2500. It limits the whole transfer for ordinary requests, but only the
    // connection phase for downloads.
    const long timeoutMs = static_cast<long>(m_timeoutSeconds * 1000.0);

    // libcurl copies most string options, so locals may be passed. The error buffer, the POST body
    // and the header list are not copied and therefore live in the Transfer.
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_PRIVATE, raw);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->errorBuffer);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // URLs may come from server documents: nothing but HTTP(S), also across redirects.
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                      TransferRules::isHttps(url) ? "https" : "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, TransferRules::MaxRedirects);
    // The certificate chain must verify, and with the value 2 the certificate must also name the
    // host.
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caBundle.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, m_caBundle.c_str());
    if (limits) {
        // A long download on a slow link is fine while it moves; a stalled one is not.
        curl->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits->minBytesPerSecond);
        curl->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits->stallSeconds);
        if (raw->resumedFrom > 0) {
            // 1000 bytes held gives "1000-": everything from offset 1000, the first byte not yet
            // in the file.
            const std::string range = std::to_string(raw->resumedFrom) + "-";
            curl->easy_setopt(easy, CURLOPT_RANGE, range.c_str()); // copied by the library
        }
    } else {
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    }
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Refuses an answer whose announced length is over the limit. onBody and toFile still have to
    // count: a length may not be announced, and for a resumed download it covers only the rest.
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    curl->easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    if (!m_userAgent.empty()) curl->easy_setopt(easy, CURLOPT_USERAGENT, m_userAgent.c_str());
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, raw);

    if (upload) {
        // The caller's string may be a local, such as postForm's, that is gone by the time
        // update() sends it.
        raw->upload = *upload;
        curl->easy_setopt(easy, CURLOPT_POST, 1L);
        raw->headers = curl->slist_append(raw->headers, ("Content-Type: " + contentType).c_str());
        // No "Expect: 100-continue" round trip: our bodies are small forms.
        raw->headers = curl->slist_append(raw->headers, "Expect:");
        if (chunked) {
            // No length is given on this path; libcurl pulls the body through onUpload until that
            // returns 0.
            raw->headers = curl->slist_append(raw->headers, "Transfer-Encoding: chunked");
            curl->easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::onUpload);
            curl->easy_setopt(easy, CURLOPT_READDATA, raw);
            curl->easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Transfer::onSeek);
            curl->easy_setopt(easy, CURLOPT_SEEKDATA, raw);
            // Chunked transfer coding exists only in HTTP/1.1.
            curl->easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        } else {
            // Without an explicit size libcurl would measure the body with strlen and cut it at
            // the first zero byte.
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->upload.size()));
            curl->easy_setopt(easy, CURLOPT_POSTFIELDS, raw->upload.data());
        }
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, raw->headers);
    }

    // Adding sends nothing yet; the transfer moves when update() runs multi_perform.
    CURLMcode added = curl->multi_add_handle(m_multi, easy);
    if (added != CURLM_OK) {
        m_completed.push_back({request, 0, curl->multi_strerror(added), {}});
        return request;
    }
    // Keyed by the easy handle because that is what multi_info_read reports in collectFinished.
    m_transfers.emplace(easy, std::move(transfer));
    return request;
}

void HttpClient::removeTransfer(void* easy) {
    // Must come before the erase, which destroys the Transfer and with it the easy handle.
    curlLibrary()->multi_remove_handle(m_multi, easy);
    m_transfers.erase(easy);
}

void HttpClient::dropCancelled() {
    // Gathered first, since removeTransfer erases from the map being walked. No Completion is
    // queued for these, so no callback runs.
    std::vector<void*> cancelled;
    for (auto& [easy, transfer] : m_transfers) {
        if (transfer->request->isCancelled()) cancelled.push_back(easy);
    }
    for (void* easy : cancelled)
        removeTransfer(easy);
}

void HttpClient::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curlLibrary()->multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = m_transfers.find(message->easy_handle);
        if (found == m_transfers.end()) continue;
        Transfer& transfer = *found->second;
        CURLcode result = message->data.result;

        // Stays 0 when no response arrived, for example after a refused connection.
        long status = 0;
        curlLibrary()->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // The flags are tested before the result because a callback that returns 0 shows up only
        // as a general write error. A 404 to an in-memory request ends with CURLE_OK and gets its
        // status line as the error; a download's 404 page is refused by toFile, so it fails
        // through `result`, with the status still passed on.
        if (transfer.insecureRedirect) {
            error = TransferRules::InsecureRedirectError;
        } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error =
                std::string(TransferRules::TooLargeError) + std::to_string(transfer.maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            error = transfer.errorBuffer[0] ? transfer.errorBuffer : curlLibrary()->easy_strerror(result);
        } else if (status >= 400) {
            error =
                transfer.statusLine.empty() ? "HTTP error " + std::to_string(status) : transfer.statusLine;
        } else if (transfer.file && std::fflush(transfer.file) != 0) {
            // fwrite may only have filled the stdio buffer, so a full disk can first show at this
            // flush.
            error = "cannot write the downloaded file";
        }
        m_completed.push_back({transfer.request, status, std::move(error), std::move(transfer.body)});
        // Must be the last step: it invalidates both `message` and the `transfer` reference.
        removeTransfer(message->easy_handle);
    }
}

void HttpClient::update() {
    if (m_multi) {
        // Cancelled transfers go first, so that multi_perform spends no work on them.
        dropCancelled();
        int running = 0;
        CURLMcode performed = curlLibrary()->multi_perform(m_multi, &running);
        if (performed != CURLM_OK)
            Log::error(std::string("HttpClient - ") + curlLibrary()->multi_strerror(performed));
        collectFinished();
    }
    // Runs even without a multi handle, since failed starts are queued too. It must stay last: a
    // callback may have destroyed this client.
    deliverCompleted();
}

void HttpClient::wait(int maxMilliseconds) {
    // Completions already waiting need only an update(), so there is no reason to block.
    if (!m_completed.empty() || !m_multi) return;
    curlLibrary()->multi_poll(m_multi, nullptr, 0, maxMilliseconds, nullptr);
}

} // namespace platform
