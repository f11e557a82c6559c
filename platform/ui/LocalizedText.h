// Keeps the Text on its object in the current language: the text of its key, read again
// whenever it is enabled and whenever the localization changes language while it shows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/services/Localization.h"

#include <string>

namespace platform {

class Text;

class LocalizedText : public Component {
public:
    explicit LocalizedText(std::string key = {}) : m_key(std::move(key)) {}

    // The one on the text's object, added when there is none.
    static LocalizedText& of(Text& text);

    const std::string& key() const { return m_key; }
    // Takes effect at once.
    void setKey(std::string key);
    // A "{[name]}" value of this text alone (a version, a count); takes effect at once.
    void setParameter(const std::string& name, std::string value);
    const Localization::Parameters& parameters() const { return m_parameters; }

    // Writes the key's text into the object's Text now, shown or not.
    void refresh();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::string m_key;
    Localization::Parameters m_parameters;
    Subscription m_languageSubscription;
    bool m_reportedMissing = false;
};

} // namespace platform
