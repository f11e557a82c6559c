// The interface languages; the localization offers them under exactly these names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::Types {

enum class Language : std::int32_t {
    English = 0,
    French = 1,
    German = 2,
    Italian = 3,
    Spanish = 4,
    Portuguese = 5,
    Japanese = 6,
};

// The enumerator's name; "" for a value outside the enumeration.
constexpr std::string_view languageName(Language language) {
    switch (language) {
    case Language::English:
        return "English";
    case Language::French:
        return "French";
    case Language::German:
        return "German";
    case Language::Italian:
        return "Italian";
    case Language::Spanish:
        return "Spanish";
    case Language::Portuguese:
        return "Portuguese";
    case Language::Japanese:
        return "Japanese";
    }
    return "";
}

// The language of this exact (case-sensitive) name.
constexpr std::optional<Language> languageFromName(std::string_view name) {
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(Language::Japanese); ++i)
        if (name == languageName(static_cast<Language>(i))) return static_cast<Language>(i);
    return std::nullopt;
}

} // namespace Game::Types
