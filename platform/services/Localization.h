// The localization service: the languages the interface offers, the current one (chosen by
// name), the table of texts by key and language, and the providers that fill named
// parameters into localized texts. A change of language is announced, so every shown text
// can read itself again at once.
#pragma once

#include "platform/core/Event.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Supplies values for "{[name]}" parameters of localized texts.
class LocalizationParameterProvider {
public:
    virtual ~LocalizationParameterProvider() = default;
    // False when this provider has no value for `name`.
    virtual bool tryGetParameterValue(const std::string& name, std::string& value) = 0;
};

class Localization {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* FallbackLanguage = "English";
    // The table's entry that names the languages.
    static constexpr const char* LanguageNamesKey = "languageName";

    // Offers "English", "French", "German", "Italian", "Spanish", "Portuguese" and "Japanese"
    // until a table names its own; the current language starts as "English". The table
    // starts empty.
    Localization();

    const std::vector<std::string>& languages() const { return m_languages; }
    bool hasLanguage(const std::string& name) const;
    const std::string& currentLanguage() const { return m_currentLanguage; }
    // False, and no change, for a language that is not offered. A real change raises
    // onLanguageChanged with the new name.
    bool setCurrentLanguage(const std::string& name);
    Event<const std::string&> onLanguageChanged;

    // Reads a table of the form { "key": { "English": "...", "French": "...", ... }, ... }
    // over the texts already held. Its "languageName" entry (each language's name in its own
    // words) names the languages offered, in its order, English always among them. A file that
    // cannot be read or parsed logs and changes nothing; a malformed entry or a language not
    // offered logs and is skipped.
    bool loadTable(const std::filesystem::path& file);
    bool loadTableText(std::string_view json, const std::string& source);
    void setText(const std::string& key, const std::string& language, std::string text);
    // The keys of the table, in order.
    std::vector<std::string> keys() const;
    // That language's own translation of the key, or null.
    const std::string* translation(const std::string& key, const std::string& language) const;

    // The key's text in the current language with its parameters filled; English when the
    // current language has no translation, the key itself when English has none either
    // (each case logged once per key and language).
    std::string text(const std::string& key, const Parameters& parameters = {}) const;
    // Fills every "{[name]}": from `parameters` first, then from the providers; an unknown
    // name stays as written.
    std::string fillParameters(std::string text, const Parameters& parameters = {}) const;

    void registerParameterProvider(std::shared_ptr<LocalizationParameterProvider> provider);
    void unregisterParameterProvider(const LocalizationParameterProvider* provider);
    const std::vector<std::shared_ptr<LocalizationParameterProvider>>& parameterProviders() const {
        return m_providers;
    }
    // Asks the providers in registration order; the first that knows the name wins.
    bool tryGetParameterValue(const std::string& name, std::string& value) const;

private:
    void reportMissing(const std::string& key, const std::string& language, const char* fallback) const;

    std::vector<std::string> m_languages;
    std::string m_currentLanguage;
    std::map<std::string, std::map<std::string, std::string>> m_texts;
    mutable std::set<std::string> m_reported;
    std::vector<std::shared_ptr<LocalizationParameterProvider>> m_providers;
};

} // namespace platform
