// The cultures the platform knows, read from ICU: region-specific ones in ICU's
// own order, look-up by name, and the invariant culture.
#pragma once

#include "platform/device/CultureInfo.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class CultureDatabase {
public:
    // Every culture tied to a region ("fr-FR", "en-001", "zh-Hans-CN"), in ICU's order.
    // Built on first use and never changed afterwards.
    static const std::vector<CultureInfo>& specificCultures();

    // Look-up by language tag or ICU id, case-insensitive: "fr-FR", "fr_FR", "fr".
    // An empty name gives the invariant culture; a name ICU has no data for gives none.
    static std::optional<CultureInfo> find(std::string_view name);

    // Culture-independent conventions: point as decimal separator, comma for groups.
    static const CultureInfo& invariant();
};

} // namespace platform
