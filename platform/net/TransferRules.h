// Rules every HTTP client of the engine keeps, whatever carries the bytes: how much of an
// answer it reads, when a stalled download gives up, and which redirects it follows.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// A download that streams to a file: bounded in size, ended by a lack of progress rather
// than by a total time, so a slow link still gets there.
struct DownloadLimits {
    std::size_t maxBodyBytes = std::size_t(32) << 20;
    // Slower than this for `stallSeconds` in a row ends the download.
    long minBytesPerSecond = 1024;
    long stallSeconds = 15;
};

struct TransferRules {
    // The largest answer a request takes unless it names its own limit.
    static constexpr std::size_t DefaultMaxBodyBytes = std::size_t(256) << 20;
    static constexpr long MaxRedirects = 5;

    // The scheme in any letter case, as URLs from documents may write it.
    static bool isHttps(std::string_view url) {
        constexpr std::string_view scheme = "https://";
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
            if (c != scheme[i]) return false;
        }
        return true;
    }
    // A request that started on HTTPS stays on HTTPS through every redirect: a secret it
    // carries (a device key, a form) must never travel in the clear.
    // A relative target ("/path", "other") keeps the scheme it came from.
    static bool redirectAllowed(std::string_view from, std::string_view to) {
        const bool absolute = to.find("://") != std::string_view::npos;
        return !isHttps(from) || !absolute || isHttps(to);
    }
    // The error text of a redirect refused by that rule.
    static constexpr const char* InsecureRedirectError = "redirect from HTTPS to HTTP refused";
    // How the error text of an answer over its body limit starts (the limit follows).
    static constexpr std::string_view TooLargeError = "response larger than ";
};

} // namespace platform
