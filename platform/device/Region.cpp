// Region code from the process locale.
#include "platform/device/Region.h"

#include "platform/device/LocaleName.h"

#include <cstdlib>

namespace platform {

namespace {

// The flag is separate from the value because an override may itself say "no region"; an empty
// region alone could not tell that from no override.
struct RegionOverride {
    bool active = false;
    std::optional<std::string> region;
};

RegionOverride g_override;

} // namespace

std::optional<std::string> regionFromLocale(std::string_view localeName) {
    LocaleParts parts = parseLocaleName(localeName);
    if (parts.region.empty()) return std::nullopt;
    return parts.region;
}

// LANG="fr" with LANGUAGE="de:pt_BR" gives "BR": the locale has no region, "de" has none either,
// and the next entry does.
std::optional<std::string> detectRegion(const EnvironmentLookup& environment) {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!locale) locale = environmentValue(environment, name);
    if (locale) {
        if (auto region = regionFromLocale(locale)) return region;
        std::string language = parseLocaleName(locale).language;
        // An explicit C or POSIX locale ends the search, so LANGUAGE is not consulted.
        if (language == "C" || language == "POSIX") return std::nullopt;
    }
    const char* list = environmentValue(environment, "LANGUAGE");
    if (list) {
        std::string_view entries(list);
        while (!entries.empty()) {
            size_t end = entries.find(':');
            if (auto region = regionFromLocale(entries.substr(0, end))) return region;
            // The last entry has no colon after it; emptying the view ends the loop.
            entries = end == std::string_view::npos ? std::string_view{} : entries.substr(end + 1);
        }
    }
    // The default locale counts only when the environment names nothing, so LANG="fr" alone gives
    // no region.
    if (locale || list) return std::nullopt;
    return regionFromLocale(defaultLocaleName());
}

// The environment is read again on each call, so later changes to it show.
std::optional<std::string> regionCode() {
    if (g_override.active) return g_override.region;
    return detectRegion([](const char* name) -> const char* { return std::getenv(name); });
}

void overrideRegion(std::optional<std::string> region) {
    g_override = {true, std::move(region)};
}

void clearRegionOverride() {
    g_override = {};
}

} // namespace platform
