#include "platform/device/LocaleName.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// navigator.languages[0] ("fr-FR"), or "" when the browser names none.
// clang-format off
EM_JS(char*, browserLanguage, (), {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(language) + 1;
    const text = _malloc(size);
    stringToUTF8(language, text, size);
    return text;
});
// clang-format on

} // namespace

std::string defaultLocaleName() {
    const std::unique_ptr<char, decltype(&std::free)> language(browserLanguage(), &std::free);
    return language ? std::string(language.get()) : std::string();
}

} // namespace platform
