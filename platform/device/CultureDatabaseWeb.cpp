// Culture descriptions from the browser's Intl. The browser lists no locales of its own, so the
// region-specific cultures are those of the browser's languages, then the likely region of each
// language the platform knows (Intl.Locale.maximize: "fr" gives "fr-Latn-FR", so "fr-FR").
#include "platform/device/CultureDatabase.h"

#include "platform/core/Log.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// {"name","englishName","language","region","decimal","group","minus"} for a tag the browser
// has number data for, null otherwise. The symbols are those used with Latin digits.
// clang-format off
EM_JS(char*, describeInBrowser, (const char* tagText), {
    const answer = (value) => {
        const text = JSON.stringify(value);
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    };
    try {
        // Canonicalising fixes the case, so "fr-fr" becomes "fr-FR", and throws on a malformed
        // tag; the catch below turns that into null.
        const tag = UTF8ToString(tagText);
        const canonical = Intl.getCanonicalLocales(tag)[0];
        // Without this test Intl would quietly format in the browser's default locale, and the
        // answer would carry another culture's symbols under this name.
        if (!canonical || Intl.NumberFormat.supportedLocalesOf([canonical]).length == 0) return answer(null);
        const locale = new Intl.Locale(canonical);
        // The sample is negative, has a fraction and five integer digits, so one call shows all
        // three symbols. Four digits would not do: Spanish, for one, groups only from five digits
        // on.
        const parts =
            new Intl.NumberFormat(canonical + "-u-nu-latn", {useGrouping : true}).formatToParts(-12345.5);
        // A locale whose output lacks one of the parts gets the fallback, which is the invariant
        // culture's symbol.
        const part = (type, fallback) => (parts.find((p) => p.type == type) || {value : fallback}).value;
        // Names are asked for in English whatever the browser's own language, because
        // firstSpecific() hands them to its test as English names.
        const names = new Intl.DisplayNames(["en"], {
            type:
                "language"
        });
        // A tag without a region gives an empty string here, which makes isSpecific() false for
        // it.
        return answer({
            name : canonical,
            englishName : names.of(canonical) || canonical,
            language : locale.language,
            region : locale.region || "",
            decimal : part("decimal", "."),
            group : part("group", ","),
            minus : part("minusSign", "-")
        });
    } catch (e) {
        // Exceptions end here, so the C++ side has a single failure form to handle: JSON null.
        return answer(null);
    }
});
// clang-format on

// The candidates for specificCultures(), as a JSON array of tags with a region.
// clang-format off
EM_JS(char*, regionTagsInBrowser, (const char* languagesText), {
    const tags = [];
    const add = (tag) => {
        try {
            // A region already in the tag is kept: "en-GB" becomes "en-Latn-GB" and is added as
            // "en-GB", while "pt" becomes "pt-Latn-BR" and is added as "pt-BR".
            const locale = new Intl.Locale(tag).maximize();
            if (!locale.region) return;
            // The script is left out, so "zh-Hant", maximized to "zh-Hant-TW", is listed as
            // "zh-TW".
            const specific = locale.language + "-" + locale.region;
            // The first mention keeps its place, so the browser's languages stay ahead of the
            // platform's. A browser set to "fr-FR" has already supplied the entry that "fr" would
            // add.
            if (!tags.includes(specific)) tags.push(specific);
        } catch (e) {
        }
    };
    (navigator.languages || []).forEach(add);
    UTF8ToString(languagesText).split(" ").forEach(add);
    const text = JSON.stringify(tags);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

nlohmann::json readAnswer(char* text) {
    // The script side allocated the text with _malloc, so this side must release it with free. The
    // parsed JSON holds its own copies and outlives the buffer.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    // With exceptions off, bad text gives a discarded value that is neither object nor array, so
    // the callers' type checks treat it like null.
    return nlohmann::json::parse(owned.get(), nullptr, false);
}

// Asks the browser about one tag and copies its answer into a CultureInfo. Null or unreadable
// answers give none, which find() passes on and specificCultures() skips.
std::optional<CultureInfo> describe(const std::string& tag) {
    const nlohmann::json answer = readAnswer(describeInBrowser(tag.c_str()));
    if (!answer.is_object()) return std::nullopt;
    CultureInfo culture;
    // The browser's canonical spelling replaces the one asked for: "FR-fr" is stored as "fr-FR".
    culture.name = answer.value("name", tag);
    culture.englishName = answer.value("englishName", tag);
    culture.language = answer.value("language", "");
    culture.region = answer.value("region", "");
    culture.decimalSeparator = answer.value("decimal", ".");
    culture.groupSeparator = answer.value("group", ",");
    culture.negativeSign = answer.value("minus", "-");
    return culture;
}

// The languages the platform's system-language table names (SystemLanguage.cpp).
constexpr const char* kKnownLanguages =
    "af ar eu be bg ca zh cs da nl en et fo fi fr de el he hu is id it ja "
    "ko lv lt nb pl pt ro ru sr sk sl es sv th tr uk vi hi";

} // namespace

// The list is filled by the first call, inside the initialisation of a local static, which the
// language runs once even with several threads. The returned reference stays valid until the
// program's static objects are destroyed.
const std::vector<CultureInfo>& CultureDatabase::specificCultures() {
    static const std::vector<CultureInfo> cultures = [] {
        std::vector<CultureInfo> list;
        const nlohmann::json tags = readAnswer(regionTagsInBrowser(kKnownLanguages));
        if (tags.is_array())
            for (const auto& tag : tags)
                if (tag.is_string())
                    if (auto culture = describe(tag.get<std::string>()); culture && culture->isSpecific())
                        list.push_back(std::move(*culture));
        if (list.empty()) Log::warning("CultureDatabase - the browser reports no region-specific cultures");
        return list;
    }();
    return cultures;
}

std::optional<CultureInfo> CultureDatabase::find(std::string_view name) {
    // The empty name is answered before the browser is asked, since it is no valid language tag.
    if (name.empty()) return invariant();
    std::string tag(name);
    // Intl accepts hyphens only and throws on "fr_FR", so ICU's underscores are changed first.
    std::replace(tag.begin(), tag.end(), '_', '-');
    return describe(tag);
}

// Tests run in list order, so a language the browser prefers wins over a later match. The first
// call builds the list; the match is returned as a copy.
std::optional<CultureInfo>
CultureDatabase::firstSpecific(const std::function<bool(const std::string&)>& matches) {
    for (const CultureInfo& culture : specificCultures())
        if (matches(culture.englishName)) return culture;
    return std::nullopt;
}

const CultureInfo& CultureDatabase::invariant() {
    // The values follow the field order of CultureInfo, so a field added in the middle there must
    // be added here too. The empty name is what isInvariant() tests.
    static const CultureInfo culture{"", "Invariant Language (Invariant Country)", "", "", ".", ",", "-"};
    return culture;
}

} // namespace platform
