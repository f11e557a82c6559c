// The localization service: the languages the interface offers, the current one (chosen by
// name), and the providers that fill named parameters into localized texts.
#pragma once

#include <memory>
#include <string>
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
    // Offers "English", "French", "German", "Italian", "Spanish", "Portuguese" and "Japanese";
    // the current language starts as "English".
    Localization();

    const std::vector<std::string>& languages() const { return m_languages; }
    bool hasLanguage(const std::string& name) const;
    const std::string& currentLanguage() const { return m_currentLanguage; }
    // False, and no change, for a language that is not offered.
    bool setCurrentLanguage(const std::string& name);

    void registerParameterProvider(std::shared_ptr<LocalizationParameterProvider> provider);
    void unregisterParameterProvider(const LocalizationParameterProvider* provider);
    const std::vector<std::shared_ptr<LocalizationParameterProvider>>& parameterProviders() const {
        return m_providers;
    }
    // Asks the providers in registration order; the first that knows the name wins.
    bool tryGetParameterValue(const std::string& name, std::string& value) const;

private:
    std::vector<std::string> m_languages;
    std::string m_currentLanguage;
    std::vector<std::shared_ptr<LocalizationParameterProvider>> m_providers;
};

} // namespace platform
