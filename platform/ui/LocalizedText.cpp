/*
 * Each new key, parameter or language, and each enabling, ends in refresh, which looks up the key
 * with this component's parameters and writes the result to the Text on the same object. The
 * language subscription is held only from enable to disable, so a disabled component misses
 * language changes and catches up through the refresh in onEnable.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

LocalizedText& LocalizedText::of(Text& text) {
    if (LocalizedText* words = text.sceneObject().getComponent<LocalizedText>()) return *words;
    return text.sceneObject().addComponent<LocalizedText>();
}

void LocalizedText::setKey(std::string key) {
    m_key = std::move(key);
    refresh();
}

void LocalizedText::setParameter(const std::string& name, std::string value) {
    auto it = std::find_if(m_parameters.begin(), m_parameters.end(),
                           [&](const auto& p) { return p.first == name; });
    // Names stay unique: setting a known name replaces its value in place, a new one goes to the
    // end.
    if (it != m_parameters.end())
        it->second = std::move(value);
    else
        m_parameters.emplace_back(name, std::move(value));
    refresh();
}

void LocalizedText::refresh() {
    // An empty key leaves whatever the Text already shows, so clearing the key does not blank it.
    if (m_key.empty()) return;
    Text* text = sceneObject().getComponent<Text>();
    const Localization* localization = engine().service<Localization>();
    if (!text || !localization) {
        // The flag is never cleared, so repeated failures warn once per component.
        if (!m_reportedMissing)
            Log::warning("LocalizedText - \"" + sceneObject().name() + "\" has no " +
                         (text ? "localization service" : "Text") + " to show \"" + m_key + "\"");
        m_reportedMissing = true;
        return;
    }
    text->setText(localization->text(m_key, m_parameters));
}

void LocalizedText::onEnable() {
    if (Localization* localization = engine().service<Localization>())
        m_languageSubscription =
            localization->onLanguageChanged.subscribe([this](const std::string&) { refresh(); });
    refresh();
}

void LocalizedText::onDisable() {
    m_languageSubscription.reset();
}

} // namespace platform
