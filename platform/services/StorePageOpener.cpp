// Store identifiers are checked and encoded before SDL hands the address to the system.
#include "platform/services/StorePageOpener.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {

// Turns a store identifier into a page address and passes it to m_launcher, which starts as this
// SDL opener and can be replaced. open() relies on pageUrl(), which validates before it encodes
// and reports a rejected identifier as an empty string, so the launcher is not called for it.
bool openWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::error(std::string("StorePageOpener - the system could not open ") + url + ": " + SDL_GetError());
    return false;
}

} // namespace

StorePageOpener::StorePageOpener(std::string pagePrefix)
    : m_pagePrefix(std::move(pagePrefix)), m_launcher(&openWithSdl) {}

bool StorePageOpener::isValidStoreId(std::string_view storeId) {
    if (storeId.empty() || storeId.size() > 255) return false;
    for (char c : storeId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_';
        if (!plain) return false;
    }
    return true;
}

std::string StorePageOpener::percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Without the unsigned cast, a byte from 0x80 up could be negative and index before the
        // start of hex. Byte 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string StorePageOpener::pageUrl(std::string_view storeId) const {
    if (!isValidStoreId(storeId)) return {};
    return m_pagePrefix + percentEncode(storeId);
}

bool StorePageOpener::open(std::string_view storeId) {
    std::string url = pageUrl(storeId);
    // A valid identifier has at least one character, so an empty address can only mean rejection,
    // even with an empty prefix.
    if (url.empty()) {
        Log::error("StorePageOpener - refusing the store identifier \"" + percentEncode(storeId) + "\"");
        return false;
    }
    // Calling an empty std::function would throw; here it counts as a failed open.
    return m_launcher && m_launcher(url);
}

} // namespace platform
