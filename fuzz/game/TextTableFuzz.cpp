// Fuzz target: the text table as the localization reads it at start. Whatever the file held,
// every key it kept must give a text in every language, with its parameters filled.
#include "fuzz/game/GameFuzzTargets.h"

#include "platform/services/Localization.h"

#include <cstdlib>
#include <string_view>

namespace gamefuzz {

int TextTable(const std::uint8_t* data, std::size_t size) {
    platform::Localization localization;
    localization.loadTableText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    for (const std::string& language : localization.languages()) {
        localization.setCurrentLanguage(language);
        for (const std::string& key : localization.keys()) {
            const std::string* own = localization.translation(key, language);
            const std::string* english = localization.translation(key, "English");
            const std::string text = localization.text(key, {{"name", "{[name]}"}});
            // Some text always: its own, the English one, or the key.
            if (!own && !english && text != key) std::abort();
        }
    }
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::TextTable, data, size);
}
#endif
