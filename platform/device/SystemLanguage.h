// The device's system language, named as the game expects ("French",
// "ChineseSimplified", "Unknown"), taken from the process locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Same members and order as the system-language list that the game's data was written for.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// Reads an environment variable; nullptr when unset. Tests pass a table instead of the real environment.
using EnvironmentLookup = std::function<const char*(const char* name)>;
// The variable's value, or nullptr when it is unset or empty.
const char* environmentValue(const EnvironmentLookup& environment, const char* name);

// The parts of a POSIX locale name or language tag, normalised: "zh_hant.UTF-8@x" gives
// {"zh", "Hant", ""}, "fr-fr" gives {"fr", "", "FR"}. "C" and "POSIX" keep their spelling as language.
struct LocaleParts {
    std::string language;
    std::string script;
    std::string region;
    bool operator==(const LocaleParts&) const = default;
};
LocaleParts parseLocaleName(std::string_view localeName);

// "English", "ChineseSimplified", ...
std::string_view systemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name);

// The language of a POSIX locale name or language tag: "fr_FR.UTF-8", "zh-Hant-TW", "pt_BR@euro".
// "C" and "POSIX" are English; anything unrecognised is Unknown.
SystemLanguage systemLanguageFromLocale(std::string_view localeName);

// The locale that decides the interface language, with gettext's precedence: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, overridden by the first entry of LANGUAGE unless that locale is
// "C"/"POSIX". Empty when none of them is set.
std::string messagesLocaleName(const EnvironmentLookup& environment);

// From the environment, or ICU's default locale when the environment names none.
SystemLanguage detectSystemLanguage(const EnvironmentLookup& environment);

// What the game sees: the override if one is set, else the process's language.
SystemLanguage systemLanguage();
void overrideSystemLanguage(SystemLanguage language);
void clearSystemLanguageOverride();

} // namespace platform
