/*
 * Supplies ICU's default locale id, such as "en_US", as the fallback.
 */
#include "platform/device/LocaleName.h"

#include <unicode/locid.h>

namespace platform {

std::string defaultLocaleName() {
    return icu::Locale::getDefault().getName();
}

} // namespace platform
