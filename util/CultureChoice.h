// How the application object picks its number-formatting culture from the system language,
// plus the consent-zone list and the answer to "ask for data-protection consent?".
#pragma once

#include "platform/device/CultureInfo.h"
#include "platform/device/SystemLanguage.h"

#include <array>
#include <span>
#include <string_view>

namespace Game::Utils {

class CultureChoice {
public:
    // Regions where data-protection consent applies, lower case.
    static constexpr std::array<std::string_view, 30> gdpr_zones = {
        "at", "be", "bg", "ch", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gr", "hr", "hu",
        "ie", "it", "lt", "lu", "lv", "mt", "nl", "pl", "pt", "ro", "se", "si", "sk", "uk", "gb",
    };

    // The first culture whose English name contains the language name (case-sensitive), else the
    // first whose English name contains "English", else the invariant culture (with a warning).
    static platform::CultureInfo ChooseCulture(std::string_view systemLanguageName,
                                               std::span<const platform::CultureInfo> cultures);
    // The same among the platform's region-specific cultures.
    static platform::CultureInfo ChooseCulture(std::string_view systemLanguageName);
    static platform::CultureInfo ChooseCulture(platform::SystemLanguage language);

    // Chooses for the device's system language and makes it CurrentCulture; returns it.
    static const platform::CultureInfo& CheckCulture();

    // The game never shows its consent panel on its own.
    static bool ShouldAskConsent() { return false; }

    // Whether a two-letter region code ("FR", "gb") is in gdpr_zones, ignoring case.
    static bool IsGdprZone(std::string_view region);
};

} // namespace Game::Utils
