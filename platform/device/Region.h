// The device's region (two-letter country code) from the process locale, with a
// switch that tests and tools set.
#pragma once

#include "platform/device/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "FR" from "fr_FR.UTF-8" or "fr-FR"; a numeric area code such as "419" stays as it is.
// None for "C", "POSIX" and names without a region ("fr").
std::optional<std::string> regionFromLocale(std::string_view localeName);

// The region of the first of LC_ALL, LC_MESSAGES and LANG that is set; when that has none, the
// first LANGUAGE entry that names one; with none of them set, ICU's default locale.
std::optional<std::string> detectRegion(const EnvironmentLookup& environment);

// What the game sees: the override if one is set (it may be "none"), else the process's region.
std::optional<std::string> regionCode();
void overrideRegion(std::optional<std::string> region);
void clearRegionOverride();

} // namespace platform
