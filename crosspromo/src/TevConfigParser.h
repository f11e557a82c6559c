// Internal to the cross-promotion kit: turns a configuration record into placements, in the
// order the host relies on (interstitials, natives, squares, each in document order). A parse
// that fails gives nothing, so nothing of a broken configuration is ever put into use.
#pragma once

#include "crosspromo/TevPlacement.h"
#include "crosspromo/src/ConfigBody.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TevKit {

class TevConfigParser {
public:
    using PlacementList = std::vector<std::shared_ptr<TevPlacement>>;

    // None, with the reason in `error`, when an interstitial entry's layout names no placement
    // type. Entries without media are skipped, with a log line.
    static std::optional<PlacementList> Parse(const MyConfig& config, bool fromCache,
                                              std::string* error = nullptr);
};

} // namespace TevKit
