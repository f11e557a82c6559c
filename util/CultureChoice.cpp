// Culture choice and consent zones.
#include "util/CultureChoice.h"

#include "platform/core/Log.h"
#include "platform/device/CultureDatabase.h"
#include "util/CurrentCulture.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Game::Utils {

namespace {

// A case-sensitive substring search where list order decides: "French" takes the first culture
// whose English name contains it, such as "French (France)". The pointer leads into the caller's
// list, so it is valid only as long as that list; ChooseCulture copies the culture out at once.
const platform::CultureInfo* firstContaining(std::span<const platform::CultureInfo> cultures,
                                             std::string_view text) {
    auto found = std::find_if(cultures.begin(), cultures.end(), [text](const platform::CultureInfo& culture) {
        return culture.englishName.find(text) != std::string::npos;
    });
    return found == cultures.end() ? nullptr : &*found;
}

// The last resort, so that choosing a culture always yields one. The warning names the language
// that found no match.
platform::CultureInfo fallback(std::string_view systemLanguageName) {
    platform::Log::warning("CultureChoice - no culture for \"" + std::string(systemLanguageName) +
                           "\" and no English one, using the invariant culture");
    return platform::CultureDatabase::invariant();
}

} // namespace

platform::CultureInfo CultureChoice::ChooseCulture(std::string_view systemLanguageName,
                                                   std::span<const platform::CultureInfo> cultures) {
    // The system language goes first, English second, the invariant culture last.
    if (const auto* culture = firstContaining(cultures, systemLanguageName)) return *culture;
    if (const auto* culture = firstContaining(cultures, "English")) return *culture;
    return fallback(systemLanguageName);
}

platform::CultureInfo CultureChoice::ChooseCulture(std::string_view systemLanguageName) {
    // The same rule as over a list, asking the platform for the first match alone.
    auto firstContaining = [](std::string_view text) {
        return platform::CultureDatabase::firstSpecific(
            [text](const std::string& englishName) { return englishName.find(text) != std::string::npos; });
    };
    if (auto culture = firstContaining(systemLanguageName)) return *culture;
    if (auto culture = firstContaining("English")) return *culture;
    return fallback(systemLanguageName);
}

// Goes through the language's name, since cultures are matched by English name.
platform::CultureInfo CultureChoice::ChooseCulture(platform::SystemLanguage language) {
    return ChooseCulture(platform::systemLanguageName(language));
}

// Chooses anew on each call and replaces the current culture. The returned reference is to the
// stored culture, not to the temporary made here.
const platform::CultureInfo& CultureChoice::CheckCulture() {
    CurrentCulture::set(ChooseCulture(platform::systemLanguage()));
    return *CurrentCulture::get();
}

bool CultureChoice::IsGdprZone(std::string_view region) {
    return std::any_of(gdpr_zones.begin(), gdpr_zones.end(), [region](std::string_view zone) {
        // Equal sizes are required first, which keeps std::equal from reading past the end of
        // region and rules out partial matches such as "FRA" for "fr".
        return zone.size() == region.size() &&
               std::equal(zone.begin(), zone.end(), region.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    });
}

} // namespace Game::Utils
