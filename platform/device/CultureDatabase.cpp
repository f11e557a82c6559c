// Culture descriptions built from ICU's locale data.
#include "platform/device/CultureDatabase.h"

#include "platform/core/Log.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

namespace platform {

namespace {

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string languageTag(const char* localeId) {
    char tag[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uloc_toLanguageTag(localeId, tag, sizeof tag, false, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return std::string(localeId);
    return std::string(tag, static_cast<size_t>(length));
}

std::string englishName(const icu::Locale& locale) {
    // One display-name object keeps ICU's name tables open across calls, where
    // Locale::getDisplayName opens them again for every locale; the names are the same.
    static const std::unique_ptr<icu::LocaleDisplayNames> names(
        icu::LocaleDisplayNames::createInstance(icu::Locale::getEnglish()));
    icu::UnicodeString displayName;
    if (names)
        names->localeDisplayName(locale, displayName);
    else
        locale.getDisplayName(icu::Locale::getEnglish(), displayName);
    return toUtf8(displayName);
}

CultureInfo describe(const icu::Locale& locale, std::string english) {
    CultureInfo culture;
    culture.name = languageTag(locale.getName());
    culture.englishName = std::move(english);
    culture.language = locale.getLanguage();
    culture.region = locale.getCountry();

    // Digits are always printed in ASCII, so take the symbols the culture uses with Latin digits
    // (Arabic locales otherwise give the Arabic decimal separator).
    icu::Locale latin(locale);
    UErrorCode status = U_ZERO_ERROR;
    latin.setKeywordValue("numbers", "latn", status);
    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(latin, status);
    if (U_FAILURE(status)) {
        Log::warning("CultureDatabase - no number symbols for " + culture.name +
                     ", using the invariant ones");
        return culture;
    }
    culture.decimalSeparator = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    culture.groupSeparator = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    culture.negativeSign = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    return culture;
}

const std::unordered_set<std::string>& availableIds() {
    static const std::unordered_set<std::string> ids = [] {
        std::unordered_set<std::string> set;
        for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i)
            set.insert(uloc_getAvailable(i));
        return set;
    }();
    return ids;
}

} // namespace

const std::vector<CultureInfo>& CultureDatabase::specificCultures() {
    static const std::vector<CultureInfo> cultures = [] {
        std::vector<CultureInfo> list;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            if (*locales[i].getCountry() != '\0')
                list.push_back(describe(locales[i], englishName(locales[i])));
        }
        if (list.empty()) Log::warning("CultureDatabase - ICU reports no region-specific cultures");
        return list;
    }();
    return cultures;
}

std::optional<CultureInfo> CultureDatabase::find(std::string_view name) {
    if (name.empty()) return invariant();
    // Accept ICU ids as well as language tags.
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');

    char id[ULOC_FULLNAME_CAPACITY];
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), id, sizeof id, &parsed, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING ||
        parsed != static_cast<int32_t>(tag.size()))
        return std::nullopt;
    if (!availableIds().contains(id)) return std::nullopt;
    const icu::Locale locale(id);
    return describe(locale, englishName(locale));
}

std::optional<CultureInfo>
CultureDatabase::firstSpecific(const std::function<bool(const std::string&)>& matches) {
    // By id, in ICU's order: a Locale is made only for the region-specific ones met before the
    // match, where the list of every available Locale would make them all.
    for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) {
        const char* id = uloc_getAvailable(i);
        char country[ULOC_COUNTRY_CAPACITY];
        UErrorCode status = U_ZERO_ERROR;
        if (uloc_getCountry(id, country, sizeof country, &status) <= 0 || U_FAILURE(status)) continue;
        const icu::Locale locale(id);
        std::string english = englishName(locale);
        if (matches(english)) return describe(locale, std::move(english));
    }
    return std::nullopt;
}

const CultureInfo& CultureDatabase::invariant() {
    static const CultureInfo culture{"", "Invariant Language (Invariant Country)", "", "", ".", ",", "-"};
    return culture;
}

} // namespace platform
