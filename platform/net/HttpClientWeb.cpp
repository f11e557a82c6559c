// HTTP and HTTPS in the browser, through the browser's own fetch(). Emscripten's fetch API is
// not used: it reads a whole answer into memory before any limit can be checked, and closing
// one in flight frees it under a transfer that runs on. Here the body is read as a stream and
// the transfer aborted as soon as it passes its limit or its time-out; completions arrive from
// the browser's event loop between frames and are delivered by update(), as on the desktop.
// The browser keeps its own certificate store, proxy rules and user agent, and follows
// redirects itself (at most 20); a chunked upload is sent with a length. A page served over HTTPS
// sends its plain HTTP requests over HTTPS (see startBrowserFetch).
#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// id -> the client that waits for it. Ids are never reused, so a late answer for a client that
// is gone finds nothing.
std::unordered_map<int, HttpClient*>& waitingClients() {
    static std::unordered_map<int, HttpClient*> clients;
    return clients;
}
int g_nextId = 1;

// clang-format off
EM_JS(void, startBrowserFetch,
      (int id, const char* methodText, const char* urlText, const char* contentTypeText,
       const std::uint8_t* body, int bodySize, double maxBytes, int timeoutMs, double rangeFrom,
       int minBytesPerSecond, int stallSeconds),
      {
          // Everything the C++ side owns is read now: it may be gone when the answer comes.
          const method = UTF8ToString(methodText);
          // A page served over HTTPS may not fetch plain HTTP (mixed content): such a request
          // goes over HTTPS to the same address, or it could not go at all.
          let url = UTF8ToString(urlText);
          if (location.protocol == "https:" && url.startsWith("http://")) url = "https://" + url.slice(7);
          const init = {method : method, redirect : "follow", cache : "no-store", credentials : "omit"};
          init.headers = {};
          if (bodySize >= 0) {
              init.body = HEAPU8.slice(body, body + bodySize);
              init.headers["Content-Type"] = UTF8ToString(contentTypeText);
          }
          if (rangeFrom > 0) init.headers["Range"] = "bytes=" + rangeFrom + "-";
          const controller = new AbortController();
          init.signal = controller.signal;
          Module.corvelFetches = Module.corvelFetches || new Map();
          const entry = {controller : controller, timedOut : false, finished : false};
          Module.corvelFetches.set(id, entry);
          // A download has no total time-out: it ends when it goes slower than minBytesPerSecond
          // for stallSeconds in a row.
          let received = 0, lastReceived = 0, slowSeconds = 0;
          const timer = timeoutMs > 0 ? setTimeout(() => {
              entry.timedOut = true;
              controller.abort();
          }, timeoutMs) : setInterval(() => {
              slowSeconds = received - lastReceived < minBytesPerSecond ? slowSeconds + 1 : 0;
              lastReceived = received;
              if (slowSeconds >= stallSeconds) {
                  entry.stalled = true;
                  controller.abort();
              }
          }, 1000);
          let finalUrl = url;
          const finish = (status, error, bytes) => {
              if (entry.finished) return;
              entry.finished = true;
              clearTimeout(timer);
              clearInterval(timer);
              Module.corvelFetches.delete(id);
              const size = bytes ? bytes.length : 0;
              const data = size ? _malloc(size) : 0;
              if (size) HEAPU8.set(bytes, data);
              const errorSize = lengthBytesUTF8(error) + 1;
              const errorText = _malloc(errorSize);
              stringToUTF8(error, errorText, errorSize);
              const urlSize = lengthBytesUTF8(finalUrl) + 1;
              const urlCopy = _malloc(urlSize);
              stringToUTF8(finalUrl, urlCopy, urlSize);
              _corvel_fetch_finished(id, status, errorText, data, size, urlCopy);
          };
          const tooLarge = "response larger than " + maxBytes + " bytes";
          const chunks = [];
          const joined = () => {
              const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
              let at = 0;
              for (const chunk of chunks) {
                  bytes.set(chunk, at);
                  at += chunk.length;
              }
              return bytes;
          };
          (async() => {
              let status = 0;
              try {
                  const response = await fetch(url, init);
                  status = response.status;
                  finalUrl = response.url || url;
                  const declared = Number(response.headers.get("Content-Length"));
                  if (declared > maxBytes) {
                      controller.abort();
                      finish(status, tooLarge, null);
                      return;
                  }
                  let total = 0;
                  if (response.body) {
                      const reader = response.body.getReader();
                      for (;;) {
                          const part = await reader.read();
                          if (part.done) break;
                          total += part.value.length;
                          received = total;
                          if (total > maxBytes) {
                              controller.abort();
                              finish(status, tooLarge, null);
                              return;
                          }
                          chunks.push(part.value);
                      }
                  }
                  const error = status >= 400 ? ("HTTP " + status + " " + response.statusText).trim() : "";
                  finish(status, error, joined());
              } catch (e) {
                  // What arrived before the end stays with the failure: a download resumes from it.
                  if (entry.timedOut)
                      finish(0, "timed out after " + timeoutMs + " ms", null);
                  else if (entry.stalled)
                      finish(status, "download slower than " + minBytesPerSecond + " bytes/s for " + stallSeconds + " s",
                             joined());
                  else {
                      const refused = "the browser refused the request: " + (e && e.message ? e.message : String(e));
                      if (Module.noteRefusedRequest) Module.noteRefusedRequest(refused + " (" + url + ")");
                      finish(0, refused, null);
                  }
              }
          })();
      });

// Aborts a transfer whose answer nobody waits for any more; its late completion is dropped.
EM_JS(void, abortBrowserFetch, (int id), {
    const entry = Module.corvelFetches && Module.corvelFetches.get(id);
    if (!entry) return;
    entry.finished = true;
    Module.corvelFetches.delete(id);
    entry.controller.abort();
});
// clang-format on

bool browserCanFetch(const std::string& url) {
    // URLs may come from server documents: nothing but HTTP(S), as on the desktop.
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string url;
    // A download: its file, and the bytes the file held before this try (asked for the rest).
    std::optional<std::filesystem::path> file;
    std::size_t resumedFrom = 0;
};

struct BrowserFetchBridge {
    static void finished(int id, int status, char* error, std::uint8_t* data, int size, char* finalUrl) {
        const std::unique_ptr<char, decltype(&std::free)> errorText(error, &std::free);
        const std::unique_ptr<char, decltype(&std::free)> url(finalUrl, &std::free);
        const std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(data, &std::free);
        auto waiting = waitingClients().find(id);
        if (waiting == waitingClients().end()) return;
        HttpClient* client = waiting->second;
        waitingClients().erase(waiting);
        client->finishBrowserTransfer(id, status, errorText.get(),
                                      std::vector<uint8_t>(bytes.get(), bytes.get() + (size > 0 ? size : 0)),
                                      url.get());
    }
};

} // namespace platform

// Called by the page's script when a transfer ends; takes the buffers it was handed.
extern "C" EMSCRIPTEN_KEEPALIVE void corvel_fetch_finished(int id, int status, char* error,
                                                           std::uint8_t* data, int size, char* finalUrl) {
    platform::BrowserFetchBridge::finished(id, status, error, data, size, finalUrl);
}

namespace platform {

HttpClient::HttpClient() : HttpClient(NetSettings{}) {}

HttpClient::HttpClient(const NetSettings& settings)
    : m_caBundle(settings.caBundle), m_userAgent(settings.userAgent),
      m_timeoutSeconds(settings.requestTimeoutSeconds) {}

HttpClient::~HttpClient() {
    m_aliveToken.reset();
    for (auto& [key, transfer] : m_transfers) {
        const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(key));
        waitingClients().erase(id);
        abortBrowserFetch(id);
        if (!transfer->request->isDone()) transfer->request->finish(0, "client shut down");
    }
    m_transfers.clear();
    finishUndelivered();
}

std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, const std::string* upload,
                                               const std::string& contentType, bool, std::size_t maxBodyBytes,
                                               const std::filesystem::path* file,
                                               const DownloadLimits* limits) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!browserCanFetch(url)) {
        m_completed.push_back({request, 0, "only http and https URLs are fetched", {}});
        return request;
    }
    const int id = g_nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->url = url;
    if (file) {
        std::error_code ec;
        const auto held =
            std::filesystem::is_regular_file(*file, ec) ? std::filesystem::file_size(*file, ec) : 0;
        transfer->file = *file;
        transfer->resumedFrom = ec ? 0 : static_cast<std::size_t>(held);
    }
    const std::size_t resumedFrom = transfer->resumedFrom;
    m_transfers.emplace(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), std::move(transfer));
    waitingClients()[id] = this;
    // A download ends on a lack of progress, not on the total time-out.
    const int timeoutMs = limits ? 0 : static_cast<int>(m_timeoutSeconds * 1000.0);
    startBrowserFetch(id, upload ? "POST" : "GET", url.c_str(), contentType.c_str(),
                      upload ? reinterpret_cast<const std::uint8_t*>(upload->data()) : nullptr,
                      upload ? static_cast<int>(upload->size()) : -1,
                      static_cast<double>(maxBodyBytes - std::min(maxBodyBytes, resumedFrom)), timeoutMs,
                      static_cast<double>(resumedFrom),
                      limits ? static_cast<int>(limits->minBytesPerSecond) : 0,
                      limits ? static_cast<int>(limits->stallSeconds) : 0);
    return request;
}

void HttpClient::finishBrowserTransfer(int id, long status, std::string error, std::vector<uint8_t> body,
                                       const std::string& finalUrl) {
    auto found = m_transfers.find(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    if (found == m_transfers.end()) return;
    Transfer& transfer = *found->second;
    // The browser followed the redirects itself: an HTTPS request that ended on HTTP fails, as
    // the desktop client refuses to follow it, and its answer is dropped.
    if (!TransferRules::redirectAllowed(transfer.url, finalUrl)) {
        error = TransferRules::InsecureRedirectError;
        body.clear();
    }
    if (transfer.file && status >= 200 && status < 300) {
        // Only a 2xx answer is written; a 200 to a range request starts the file over.
        const bool append = transfer.resumedFrom > 0 && status == 206;
        std::FILE* out = std::fopen(transfer.file->c_str(), append ? "ab" : "wb");
        if (!out || std::fwrite(body.data(), 1, body.size(), out) != body.size()) {
            if (error.empty()) error = "cannot write " + transfer.file->string();
        }
        if (out && std::fclose(out) != 0 && error.empty()) error = "cannot write " + transfer.file->string();
        body.clear();
    } else if (transfer.file) {
        body.clear(); // an error page is no part of the file
    }
    m_completed.push_back({transfer.request, status, std::move(error), std::move(body)});
    m_transfers.erase(found);
}

void HttpClient::update() {
    for (auto at = m_transfers.begin(); at != m_transfers.end();) {
        if (!at->second->request->isCancelled()) {
            ++at;
            continue;
        }
        const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(at->first));
        waitingClients().erase(id);
        abortBrowserFetch(id);
        at = m_transfers.erase(at);
    }
    deliverCompleted();
}

// The browser answers between frames only: a wait would never see one arrive.
void HttpClient::wait(int) {}

} // namespace platform
