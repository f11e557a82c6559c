/*
 * Opens libcurl at run time and hands out a table of its functions. The first call to
 * curlLibrary() runs open(), which loads the library, fills the table by symbol name and then runs
 * curl's global initialisation. The outcome is kept for the rest of the process, so a failure is
 * not retried and later callers get the same null. The table is handed out only when all symbols
 * were found and the initialisation succeeded.
 */
#include "platform/net/detail/CurlLibrary.h"

#include "platform/core/Log.h"

#include <dlfcn.h>
#include <string>
#include <type_traits>

namespace platform::net_detail {

namespace {

const CurlLibrary* open() {
    static CurlLibrary library;
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() may return null, which must not be added to a std::string.
        const char* why = dlerror();
        Log::error(std::string("HttpClient - cannot open libcurl: ") + (why ? why : "unknown error") +
                   "; every request will fail");
        return nullptr;
    }
    bool complete = true;
    auto load = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function) {
            // Loading goes on after a missing symbol, so the log names each one that is absent.
            Log::error(std::string("HttpClient - libcurl has no ") + name + "; every request will fail");
            complete = false;
        }
    };
    // Kept out of the table because it is called just once, below.
    decltype(&curl_global_init) global_init = nullptr;
    load(global_init, "curl_global_init");
    load(library.multi_init, "curl_multi_init");
    load(library.multi_cleanup, "curl_multi_cleanup");
    load(library.multi_add_handle, "curl_multi_add_handle");
    load(library.multi_remove_handle, "curl_multi_remove_handle");
    load(library.multi_perform, "curl_multi_perform");
    load(library.multi_info_read, "curl_multi_info_read");
    load(library.multi_poll, "curl_multi_poll");
    load(library.multi_strerror, "curl_multi_strerror");
    load(library.easy_init, "curl_easy_init");
    load(library.easy_cleanup, "curl_easy_cleanup");
    load(library.easy_setopt, "curl_easy_setopt");
    load(library.easy_getinfo, "curl_easy_getinfo");
    load(library.easy_strerror, "curl_easy_strerror");
    load(library.slist_append, "curl_slist_append");
    load(library.slist_free_all, "curl_slist_free_all");
    // This must come before the call below, since global_init is itself null when its symbol is
    // missing.
    if (!complete) return nullptr;
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::error("HttpClient - curl_global_init failed; every request will fail");
        return nullptr;
    }
    return &library;
}

} // namespace

const CurlLibrary* curlLibrary() {
    static const CurlLibrary* library = open(); // thread-safe once, like curl_global_init needs
    return library;
}

} // namespace platform::net_detail
