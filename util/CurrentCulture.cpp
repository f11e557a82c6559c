// Storage of the game's formatting culture.
#include "util/CurrentCulture.h"

#include "platform/device/CultureDatabase.h"

namespace Game::Utils {

namespace {
// One optional culture is held for the whole program; set replaces it, and forFormatting looks it
// up on each call, so later text follows the latest choice.
std::optional<platform::CultureInfo> g_culture;
}

const std::optional<platform::CultureInfo>& CurrentCulture::get() {
    return g_culture;
}

void CurrentCulture::set(std::optional<platform::CultureInfo> culture) {
    g_culture = std::move(culture);
}

const platform::CultureInfo& CurrentCulture::forFormatting() {
    return g_culture ? *g_culture : platform::CultureDatabase::invariant();
}

} // namespace Game::Utils
