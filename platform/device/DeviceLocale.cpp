// Region code through Region.h; the alpha-3 table is built once from ICU's ISO country list.
#include "platform/device/DeviceLocale.h"

#include "platform/device/Region.h"

#include <unicode/locid.h>

#include <cctype>
#include <map>

namespace platform {

std::optional<std::string> DeviceLocale::regionCode() {
    return platform::regionCode();
}

std::optional<std::string> DeviceLocale::alpha2FromAlpha3(std::string_view alpha3) {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> codes;
        // ICU ends the country list with a null entry, which stops the walk. A null list leaves
        // the table empty, so look-ups answer none.
        for (const char* const* country = icu::Locale::getISOCountries(); country && *country; ++country) {
            icu::Locale locale("", *country);
            std::string three = locale.getISO3Country();
            // ICU gives an empty string where it knows no three-letter code; the size test keeps
            // such countries out of the table.
            if (three.size() == 3) codes.emplace(three, *country);
        }
        return codes;
    }();
    if (alpha3.size() != 3) return std::nullopt;
    std::string key;
    for (char c : alpha3) {
        // The cast matters: isalpha is undefined for negative values, which non-ASCII bytes have
        // where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

} // namespace platform
