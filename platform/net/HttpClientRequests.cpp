// The request kinds and the form encoding, the same for every transfer machinery (libcurl on
// the desktop, the browser's fetch in the browser).
#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, std::size_t maxBodyBytes) {
    return start(url, nullptr, {}, false, maxBodyBytes);
}

std::shared_ptr<HttpRequest> HttpClient::postForm(const std::string& url, const FormFields& fields,
                                                  bool chunked, std::size_t maxBodyBytes) {
    std::string body = encodeForm(fields);
    // `body` may be a local because start() copies it. A non-null pointer is what makes the
    // request a POST, even when the form is empty.
    return start(url, &body, "application/x-www-form-urlencoded", chunked, maxBodyBytes);
}

std::shared_ptr<HttpRequest> HttpClient::download(const std::string& url, const std::filesystem::path& file,
                                                  const DownloadLimits& limits) {
    // start() uses both pointers only during the call, so the arguments need not outlive it.
    return start(url, nullptr, {}, false, limits.maxBodyBytes, &file, &limits);
}

std::shared_ptr<HttpRequest> HttpClient::postBytes(const std::string& url, std::vector<uint8_t> bytes,
                                                   const std::string& contentType, bool chunked) {
    // Byte for byte, zero bytes included; the string is only a container here.
    std::string body(bytes.begin(), bytes.end());
    return start(url, &body, contentType, chunked);
}

std::shared_ptr<HttpRequest> HttpClient::postText(const std::string& url, const std::string& text,
                                                  const std::string& contentType, bool chunked) {
    return start(url, &text, contentType, chunked);
}

// {"a b", "1&2"}, {"c", "x"} becomes "a+b=1%262&c=x". Escaping '&' and '=' inside names and values
// keeps them apart from the separators added below.
std::string HttpClient::encodeForm(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto append = [](std::string& out, const std::string& text) {
        for (char ch : text) {
            // As a signed char, a byte such as 0xC3 would be negative and index before the start
            // of `hex`. Unsigned, it gives 12 and 3, written "%C3".
            const auto c = static_cast<unsigned char>(ch);
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '*' || c == '-' || c == '.' || c == '_';
            if (plain) {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 0xF];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Works even for an empty first name, because every field adds at least its '='.
        if (!out.empty()) out += '&';
        append(out, name);
        out += '=';
        append(out, value);
    }
    return out;
}

// Callbacks may change the queue or destroy the client, so each completion is moved out and popped
// before its callback runs, and `done` keeps the request alive meanwhile. A request that fails to
// start inside a callback is queued and delivered by this same loop.
void HttpClient::deliverCompleted() {
    std::weak_ptr<int> alive = m_aliveToken;
    while (!m_completed.empty()) {
        Completion done = std::move(m_completed.front());
        m_completed.pop_front();
        HttpRequest& request = *done.request;
        if (request.isDone()) continue; // cancelled after the transfer ended
        // Set before finish() and the callback, so a handler finds body and status together.
        request.m_body = std::move(done.body);
        request.finish(done.status, std::move(done.error));
        if (!request.onComplete) continue;
        // A throwing handler is logged and must not keep the remaining completions from being
        // delivered.
        try {
            request.onComplete(request);
        } catch (const std::exception& e) {
            Log::error("HttpClient - completion handler for " + request.url() + " threw: " + e.what());
        } catch (...) {
            Log::error("HttpClient - completion handler for " + request.url() + " threw");
        }
        // Checked before the loop reads m_completed again, which no longer exists if the handler
        // destroyed the client.
        if (alive.expired()) return;
    }
}

// Called by the destructor; callers may still hold these requests and need to find them ended.
void HttpClient::finishUndelivered() {
    // Results that arrived but were not delivered keep their outcome; only the callback is skipped.
    for (Completion& done : m_completed) {
        if (done.request->isDone()) continue;
        done.request->m_body = std::move(done.body);
        done.request->finish(done.status, std::move(done.error));
    }
}

} // namespace platform
