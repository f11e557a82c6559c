// The device locale service: the device's region code, and the ISO 3166 two-letter code of
// a three-letter one ("CHN" gives "CN"), from ICU's own country table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DeviceLocale {
public:
    // The region of the device's locale (see Region.h), none when the locale names no region.
    static std::optional<std::string> regionCode();
    // "FRA" or "fra" gives "FR"; none for a text that is not an ISO 3166 alpha-3 code.
    static std::optional<std::string> alpha2FromAlpha3(std::string_view alpha3);
};

} // namespace platform
