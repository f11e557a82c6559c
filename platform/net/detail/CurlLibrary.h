// libcurl, opened on first use instead of linked: the library and the two dozen it brings
// (TLS, LDAP, SSH, Kerberos, ...) cost a start-up about 20 ms of CPU to load and initialise,
// while a run sends its first request late in start-up, or never (no server configured).
#pragma once

#include <curl/curl.h>

namespace platform::net_detail {

// The functions the HTTP client calls, named after curl's without the "curl_" prefix.
struct CurlLibrary {
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Opened and globally initialised at the first call; null (logged once) when libcurl cannot
// be opened or lacks a function, and every request then fails.
const CurlLibrary* curlLibrary();

} // namespace platform::net_detail
