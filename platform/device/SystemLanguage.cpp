// System language from the process locale, with a switch that tests and tools set.
#include "platform/device/SystemLanguage.h"

#include "platform/device/LocaleName.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace platform {

namespace {

// Indexed by the value of SystemLanguage, so the order must be that of the enumeration, with
// "Unknown" last.
constexpr std::string_view kNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};
// Catches a name added or removed on one side only; it cannot notice two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(SystemLanguage::Unknown) + 1);

// ISO 639 codes, including the legacy ones older systems still report (iw, in, mo, sh).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"mo", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

// Empty means that systemLanguage() detects the language from the process.
std::optional<SystemLanguage> g_override;

// Case matters: only the exact spellings count, which is why parseLocaleName() keeps them
// unchanged instead of lowering them.
bool isPosixDefault(std::string_view language) {
    return language == "C" || language == "POSIX";
}

// Compares with ASCII ranges, so the result does not depend on the C locale. An empty text passes,
// so callers check the length as well.
bool allLetters(std::string_view text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The cast to unsigned char is needed because tolower() is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "zh_SG" gives Simplified, "zh_HK" Traditional and a plain "zh" the general Chinese. The
// Simplified test comes first, so "zh-Hans-HK" is Simplified despite its region.
SystemLanguage chineseVariant(const LocaleParts& parts) {
    if (parts.script == "Hans" || parts.region == "CN" || parts.region == "SG")
        return SystemLanguage::ChineseSimplified;
    if (parts.script == "Hant" || parts.region == "TW" || parts.region == "HK" || parts.region == "MO")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

} // namespace

// A variable that is set but empty counts as unset, and so does every variable when no lookup
// function is given.
const char* environmentValue(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment ? environment(name) : nullptr;
    return value && *value ? value : nullptr;
}

// Splits a name at "_" and "-" and sorts the pieces by length and kind. "zh_hant_tw.UTF-8" loses
// its codeset, then gives language "zh", script "Hant" and region "TW".
LocaleParts parseLocaleName(std::string_view localeName) {
    // "language[_territory][.codeset][@modifier]" or a language tag.
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    LocaleParts parts;
    bool first = true;
    while (!localeName.empty()) {
        size_t end = localeName.find_first_of("_-");
        std::string_view piece = localeName.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last piece would be read again
        // for ever.
        localeName = end == std::string_view::npos ? std::string_view{} : localeName.substr(end + 1);
        if (first) {
            first = false;
            if (isPosixDefault(piece)) {
                parts.language = std::string(piece);
                return parts;
            }
            // A first piece that is no two- or three-letter code makes the whole name unusable,
            // and every part comes back empty.
            if (piece.size() < 2 || piece.size() > 3 || !allLetters(piece)) return {};
            parts.language = lower(piece);
        } else if (piece.size() == 4 && allLetters(piece) && parts.script.empty() && parts.region.empty()) {
            parts.script = lower(piece);
            // Brings any spelling to "Hans" or "Hant" form, which chineseVariant() compares
            // exactly.
            parts.script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(parts.script[0])));
        } else if (parts.region.empty() &&
                   ((piece.size() == 2 && allLetters(piece)) || (piece.size() == 3 && allDigits(piece)))) {
            parts.region = upper(piece);
        }
    }
    return parts;
}

std::string_view systemLanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    // A value outside the enumeration gets the last name, "Unknown", instead of reading past the
    // table.
    return index < std::size(kNames) ? kNames[index] : kNames[std::size(kNames) - 1];
}

// The match is exact, including case. "Unknown" is a name in the table too and gives
// SystemLanguage::Unknown, whereas none means that the text is no name at all.
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage systemLanguageFromLocale(std::string_view localeName) {
    LocaleParts parts = parseLocaleName(localeName);
    // The C and POSIX locales stand for untranslated messages, taken as English here; neither is
    // in the code table.
    if (isPosixDefault(parts.language)) return SystemLanguage::English;
    // Chinese is settled before the table because it needs the script and region; "zh" has no
    // entry there.
    if (parts.language == "zh") return chineseVariant(parts);
    for (const auto& [code, language] : kCodes)
        if (code == parts.language) return language;
    // Reached by codes the table lacks and by names that did not parse, whose language is empty.
    return SystemLanguage::Unknown;
}

// Picks the locale for messages as gettext does: LC_ALL, LC_MESSAGES, then LANG, with the LANGUAGE
// list taking precedence over them. LANG="de_DE" with LANGUAGE="fr:en" gives "fr". An empty result
// means that the environment names nothing.
std::string messagesLocaleName(const EnvironmentLookup& environment) {
    const char* locale = environmentValue(environment, "LC_ALL");
    if (!locale) locale = environmentValue(environment, "LC_MESSAGES");
    if (!locale) locale = environmentValue(environment, "LANG");
    // This must come before LANGUAGE is read: a C or POSIX locale turns the list off, so LANG="C"
    // with LANGUAGE="fr" stays "C".
    if (locale && isPosixDefault(parseLocaleName(locale).language)) return locale;
    if (const char* list = environmentValue(environment, "LANGUAGE")) {
        std::string_view entries(list);
        while (!entries.empty()) {
            size_t end = entries.find(':');
            std::string_view entry = entries.substr(0, end);
            // Only the first non-empty entry is used, even if its language is not in the table;
            // ":fr" gives "fr".
            if (!entry.empty()) return std::string(entry);
            entries = end == std::string_view::npos ? std::string_view{} : entries.substr(end + 1);
        }
    }
    return locale ? std::string(locale) : std::string();
}

SystemLanguage detectSystemLanguage(const EnvironmentLookup& environment) {
    std::string locale = messagesLocaleName(environment);
    // The platform's default is asked only when no variable names a locale. If that is empty as
    // well, the result is Unknown.
    if (locale.empty()) locale = defaultLocaleName();
    return systemLanguageFromLocale(locale);
}

SystemLanguage systemLanguage() {
    if (g_override) return *g_override;
    // Nothing is cached, so a changed environment shows at the next call.
    return detectSystemLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

void overrideSystemLanguage(SystemLanguage language) {
    // Stays in force until cleared. Unknown is a valid override too and does not bring detection
    // back.
    g_override = language;
}

void clearSystemLanguageOverride() {
    g_override.reset();
}

} // namespace platform
