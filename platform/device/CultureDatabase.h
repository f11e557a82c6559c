// The cultures the platform knows, read from ICU: region-specific ones in ICU's
// own order, look-up by name, and the invariant culture.
#pragma once

#include "platform/device/CultureInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CultureDatabase {
public:
    // Every culture tied to a region ("fr-FR", "en-001", "zh-Hans-CN"), in ICU's order.
    // Built on first use and never changed afterwards.
    static const std::vector<CultureInfo>& specificCultures();

    // The first of specificCultures() whose English name passes the test. Only the names
    // are read up to the match, and only the match is described in full: building every
    // culture costs a start-up several milliseconds for one choice.
    static std::optional<CultureInfo> firstSpecific(const std::function<bool(const std::string&)>& matches);

    // Look-up by language tag or ICU id, case-insensitive: "fr-FR", "fr_FR", "fr".
    // An empty name gives the invariant culture; a name ICU has no data for gives none.
    static std::optional<CultureInfo> find(std::string_view name);

    // Culture-independent conventions: point as decimal separator, comma for groups.
    static const CultureInfo& invariant();
};

} // namespace platform
