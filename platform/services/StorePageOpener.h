// Opens an app's page in the device's store by its store identifier, through SDL's URL opener
// (the system's browser or store app; never a shell). Only plain identifiers are accepted, and
// the identifier is percent-encoded into the page address all the same.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class StorePageOpener {
public:
    // Opens a URL; true when the system accepted it. SDL_OpenURL unless replaced.
    using Launcher = std::function<bool(const std::string& url)>;

    // The page address is `pagePrefix` + the encoded identifier.
    explicit StorePageOpener(std::string pagePrefix = DefaultPagePrefix);

    static constexpr const char* DefaultPagePrefix = "https://play.google.com/store/apps/details?id=";

    // Letters, digits, dots and underscores, 1 to 255 of them ("com.maker.game", "1234567").
    static bool isValidStoreId(std::string_view storeId);
    static std::string percentEncode(std::string_view text);

    // The page address, or empty for an identifier that is not valid.
    std::string pageUrl(std::string_view storeId) const;
    // False (with a log line) for an invalid identifier or when the system refused the URL.
    bool open(std::string_view storeId);

    // Tests record the URLs instead of starting a browser.
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

private:
    std::string m_pagePrefix;
    Launcher m_launcher;
};

} // namespace platform
