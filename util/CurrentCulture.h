// The culture the game formats numbers with. The application object sets it once it has
// chosen one from the system language; until then formatting uses the invariant culture.
#pragma once

#include "platform/device/CultureInfo.h"

#include <optional>

namespace Game::Utils {

class CurrentCulture {
public:
    // None until a culture has been chosen.
    static const std::optional<platform::CultureInfo>& get();
    static void set(std::optional<platform::CultureInfo> culture);

    // The chosen culture, or the invariant one while none is chosen.
    static const platform::CultureInfo& forFormatting();
};

} // namespace Game::Utils
