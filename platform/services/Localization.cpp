// The language list is fixed: the game ships texts for these seven languages.
#include "platform/services/Localization.h"

#include <algorithm>

namespace platform {

Localization::Localization()
    : m_languages{"English", "French", "German", "Italian", "Spanish", "Portuguese", "Japanese"},
      m_currentLanguage("English") {}

bool Localization::hasLanguage(const std::string& name) const {
    return std::find(m_languages.begin(), m_languages.end(), name) != m_languages.end();
}

bool Localization::setCurrentLanguage(const std::string& name) {
    if (!hasLanguage(name)) return false;
    m_currentLanguage = name;
    return true;
}

void Localization::registerParameterProvider(std::shared_ptr<LocalizationParameterProvider> provider) {
    if (provider) m_providers.push_back(std::move(provider));
}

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
