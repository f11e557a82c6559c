// The locale the platform's culture data falls back to when the environment names none: ICU's
// default on the desktop, the browser's first language in the browser.
#pragma once

#include <string>

namespace platform {

std::string defaultLocaleName();

} // namespace platform
