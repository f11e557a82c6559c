// A culture description: its name, English display name and the symbols that
// number formatting needs. Plain value type; CultureDatabase builds them.
#pragma once

#include <string>

namespace platform {

struct CultureInfo {
    std::string name;        // language tag, "fr-FR"; empty for the invariant culture
    std::string englishName; // "French (France)"
    std::string language;    // "fr"; empty for the invariant culture
    std::string region;      // "FR"; empty for neutral and invariant cultures
    // UTF-8; the symbols that go with Latin digits, since we always print ASCII digits.
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";

    bool isInvariant() const { return name.empty(); }
    bool isSpecific() const { return !region.empty(); }
    bool operator==(const CultureInfo&) const = default;
};

} // namespace platform
