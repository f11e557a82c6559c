// The languages offered are the ones the text table names; the seven the game ships stand until
// a table is read.
#include "platform/services/Localization.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

Localization::Localization()
    : m_languages{"English", "French", "German", "Italian", "Spanish", "Portuguese", "Japanese"},
      m_currentLanguage(FallbackLanguage) {}

bool Localization::hasLanguage(const std::string& name) const {
    return std::find(m_languages.begin(), m_languages.end(), name) != m_languages.end();
}

bool Localization::setCurrentLanguage(const std::string& name) {
    if (!hasLanguage(name)) return false;
    // Choosing the current language again succeeds without raising the event.
    if (name == m_currentLanguage) return true;
    // Set before the event is raised, so a handler that calls text() already gets the new
    // language.
    m_currentLanguage = name;
    onLanguageChanged.raise(m_currentLanguage);
    return true;
}

bool Localization::loadTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Localization - cannot read the text table " + file.string() +
                   "; texts fall back to their keys");
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return loadTableText(content.str(), file.string());
}

bool Localization::loadTableText(std::string_view json, const std::string& source) {
    // Ordered: the languages are offered in the order the table names them.
    const nlohmann::ordered_json table = nlohmann::ordered_json::parse(json, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Log::error("Localization - the text table " + source +
                   " is not a JSON object; texts fall back "
                   "to their keys");
        return false;
    }
    // Handled before the texts, because the loop below drops translations whose language is not
    // offered.
    if (auto names = table.find(LanguageNamesKey); names != table.end() && names->is_object()) {
        // English is seeded first and skipped in the loop, so it appears exactly once: a table
        // naming French, English, German offers English, French, German.
        std::vector<std::string> languages{FallbackLanguage};
        for (const auto& [language, name] : names->items())
            if (language != FallbackLanguage && name.is_string()) languages.push_back(language);
        m_languages = std::move(languages);
        // A current language the new table no longer names gives way to English, which is always
        // in the list, so the call succeeds and raises the event.
        if (!hasLanguage(m_currentLanguage)) setCurrentLanguage(FallbackLanguage);
    }
    // The language names pass through here as well, so they can be read as ordinary texts under
    // their own key.
    for (const auto& [key, entry] : table.items()) {
        if (!entry.is_object()) {
            Log::warning("Localization - entry \"" + key + "\" of " + source + " is not an object; skipped");
            continue;
        }
        for (const auto& [language, text] : entry.items()) {
            if (!hasLanguage(language) || !text.is_string()) {
                Log::warning("Localization - entry \"" + key + "\" of " + source +
                             " has a bad translation \"" + language + "\"; skipped");
                continue;
            }
            setText(key, language, text.get<std::string>());
        }
    }
    return true;
}

// Replaces only this key's text in this language; a later table therefore merges over the earlier
// one.
void Localization::setText(const std::string& key, const std::string& language, std::string text) {
    m_texts[key][language] = std::move(text);
}

std::vector<std::string> Localization::keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_texts.size());
    for (const auto& entry : m_texts)
        keys.push_back(entry.first);
    return keys;
}

// The pointer refers into m_texts, so a later setText() for the same key and language changes the
// string it points to.
const std::string* Localization::translation(const std::string& key, const std::string& language) const {
    auto entry = m_texts.find(key);
    if (entry == m_texts.end()) return nullptr;
    auto text = entry->second.find(language);
    return text == entry->second.end() ? nullptr : &text->second;
}

void Localization::reportMissing(const std::string& key, const std::string& language,
                                 const char* fallback) const {
    // insert() reports true only the first time a language and key pair is seen, which limits the
    // log to one line for each. m_reported is mutable so that the const text() can record it.
    if (m_reported.insert(language + '\n' + key).second)
        Log::warning("Localization - no " + language + " text for \"" + key + "\"; showing " + fallback);
}

std::string Localization::text(const std::string& key, const Parameters& parameters) const {
    const std::string* found = translation(key, m_currentLanguage);
    if (!found && m_currentLanguage != FallbackLanguage) {
        found = translation(key, FallbackLanguage);
        if (found) reportMissing(key, m_currentLanguage, "the English one");
    }
    if (!found) {
        // Reported under English, whatever the current language, so a key with no usable text is
        // logged once rather than once per language.
        reportMissing(key, FallbackLanguage, "the key");
        return key;
    }
    return fillParameters(*found, parameters);
}

// Scans left to right, replacing in place. In "Hi {[name]}!" open is 3 and close is 9, so the name
// is the 4 characters from 5, and 8 characters are replaced; with the value "Bo" the scan resumes
// at 5. An opening without a closing mark ends the scan and stays as written.
std::string Localization::fillParameters(std::string text, const Parameters& parameters) const {
    std::string::size_type from = 0;
    while (true) {
        const auto open = text.find("{[", from);
        if (open == std::string::npos) break;
        const auto close = text.find("]}", open + 2);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 2, close - open - 2);
        std::string value;
        auto given = std::find_if(parameters.begin(), parameters.end(),
                                  [&](const auto& p) { return p.first == name; });
        bool known = given != parameters.end();
        // A given parameter wins even when its value is empty; providers are asked only when the
        // name is absent.
        if (known)
            value = given->second;
        else
            known = tryGetParameterValue(name, value);
        if (!known) {
            from = close + 2;
            continue;
        }
        text.replace(open, close + 2 - open, value);
        from = open + value.size(); // a value is never read again for parameters
    }
    return text;
}

void Localization::registerParameterProvider(std::shared_ptr<LocalizationParameterProvider> provider) {
    // Null is dropped here, so tryGetParameterValue() can call each provider without a check.
    if (provider) m_providers.push_back(std::move(provider));
}

// Matches by address and removes the first match only, so a provider registered twice stays
// registered once.
void Localization::unregisterParameterProvider(const LocalizationParameterProvider* provider) {
    auto it = std::find_if(m_providers.begin(), m_providers.end(),
                           [&](const auto& p) { return p.get() == provider; });
    if (it != m_providers.end()) m_providers.erase(it);
}

bool Localization::tryGetParameterValue(const std::string& name, std::string& value) const {
    // A copy, so a provider may register or unregister others while being asked.
    auto providers = m_providers;
    for (const auto& provider : providers)
        if (provider->tryGetParameterValue(name, value)) return true;
    return false;
}

} // namespace platform
