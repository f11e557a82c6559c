/*
 * Lets the player switch sound, music, vibration and language, with the player data as the one
 * place where the values live. A press fetches the data through datas(), changes one value and
 * hands over to store, which saves and calls Refresh. Refresh derives the buttons' words from the
 * data, so the popup keeps no copy that could drift. On closing, returnTo decides whether another
 * popup comes back.
 */
#include "ui/mainscene/SettingsPopup.h"

#include "data/GameDatas.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"

#include <algorithm>
#include <vector>

#include <cstdint>
#include <string>

namespace Game::Scene::MainScene::UI {

namespace {

// A missing button, or one without a text, is skipped, so a layout may leave out any of them.
void showState(Game::UI::PushButton* button, const char* onKey, const char* offKey, bool on) {
    if (!button) return;
    if (platform::Text* text = button->m_text.get())
        platform::LocalizedText::of(*text).setKey(on ? onKey : offKey);
}

} // namespace

void SettingsPopup::start() {
    if (Game::UI::PushButton* button = m_soundButton.get())
        m_soundSubscription = button->onClick.subscribe([this] { ToggleSound(); });
    if (Game::UI::PushButton* button = m_musicButton.get())
        m_musicSubscription = button->onClick.subscribe([this] { ToggleMusic(); });
    if (Game::UI::PushButton* button = m_vibrationButton.get())
        m_vibrationSubscription = button->onClick.subscribe([this] { ToggleVibration(); });
    if (Game::UI::PushButton* button = m_languageButton.get())
        m_languageSubscription = button->onClick.subscribe([this] { NextLanguage(); });
    Refresh();
}

void SettingsPopup::onEnable() {
    // The values may have changed since the popup was last open, so the words are renewed before
    // it shows.
    Refresh();
    // The base step takes the game's pause; without this call game time would run on behind the
    // popup.
    PausingPopup::onEnable();
}

void SettingsPopup::onDestroy() {
    m_soundSubscription.reset();
    m_musicSubscription.reset();
    m_vibrationSubscription.reset();
    m_languageSubscription.reset();
    AClosablePopup::onDestroy();
}

void SettingsPopup::OnClose() {
    AClosablePopup::OnClose();
    // The opener sets returnTo: PausePopup puts itself there, MainPanel puts null.
    GoBackTo(returnTo);
}

bool SettingsPopup::OnBackKey() {
    // Going back to another popup is this popup's own step; otherwise the manager closes it.
    if (!returnTo.get()) return false;
    Close();
    return true;
}

// Used by the presses, which need the data and should leave a trace when it is missing. Refresh
// reads m_datas directly, so merely opening the popup logs no warning.
GameDatas* SettingsPopup::datas() {
    if (!m_datas) platform::Log::warning("SettingsPopup - no player data: the settings are not stored");
    return m_datas.get();
}

void SettingsPopup::store(GameDatas& data) {
    data.SaveDatas();
    Refresh();
}

void SettingsPopup::ToggleSound() {
    GameDatas* data = datas();
    if (!data) return;
    data->setIsSoundActive(!data->isSoundActive());
    platform::Log::info(std::string("SettingsPopup - sound ") + (data->isSoundActive() ? "on" : "off"));
    store(*data);
}

void SettingsPopup::ToggleMusic() {
    GameDatas* data = datas();
    if (!data) return;
    // Music has no flag of its own: a volume above 0 counts as on. From 0.4 one press gives 0 and
    // the next gives 1, so a volume in between is not brought back.
    data->setMusicVolume(data->musicVolume() > 0 ? 0.0f : 1.0f);
    platform::Log::info(std::string("SettingsPopup - music ") + (data->musicVolume() > 0 ? "on" : "off"));
    store(*data);
}

void SettingsPopup::ToggleVibration() {
    GameDatas* data = datas();
    if (!data) return;
    data->setIsVibrationActive(!data->isVibrationActive());
    platform::Log::info(std::string("SettingsPopup - vibration ") +
                        (data->isVibrationActive() ? "on" : "off"));
    store(*data);
}

void SettingsPopup::NextLanguage() {
    GameDatas* data = datas();
    if (!data) return;
    // The languages the text table offers, in its order; those the saved game can record.
    std::vector<Types::Language> offered;
    if (const auto* localization = engine().service<platform::Localization>())
        for (const std::string& name : localization->languages())
            if (auto language = Types::languageFromName(name)) offered.push_back(*language);
    // Empty without a localization service or when none of its names is known to Types. The
    // language then stays, and front() below is never reached on an empty list.
    if (offered.empty()) return;
    auto at = std::find(offered.begin(), offered.end(), data->language());
    // Steps to the next language and wraps round: with three offered, the second leads to the
    // third and the third to the first. A current language that is not offered also leads to the
    // first. The end is tested before at + 1 is formed, as stepping past the end is not allowed.
    data->setLanguage(at == offered.end() || at + 1 == offered.end() ? offered.front() : *(at + 1));
    platform::Log::info("SettingsPopup - language " + std::string(Types::languageName(data->language())));
    store(*data);
}

// The version line needs no player data and is filled in first; without data the buttons keep the
// words they have.
void SettingsPopup::Refresh() {
    if (platform::Text* text = m_versionText.get()) {
        platform::LocalizedText& words = platform::LocalizedText::of(*text);
        words.setParameter("version", m_version);
        words.setKey("settings.version");
    }
    const GameDatas* data = m_datas.get();
    if (!data) return;
    showState(m_soundButton.get(), "settings.soundOn", "settings.soundOff", data->isSoundActive());
    showState(m_musicButton.get(), "settings.musicOn", "settings.musicOff", data->musicVolume() > 0);
    showState(m_vibrationButton.get(), "settings.vibrationOn", "settings.vibrationOff",
              data->isVibrationActive());
    if (Game::UI::PushButton* button = m_languageButton.get())
        if (platform::Text* text = button->m_text.get()) {
            // Each language in its own words, whatever the current one.
            const std::string name(Types::languageName(data->language()));
            const platform::Localization* localization = engine().service<platform::Localization>();
            // Looks the language up by its own name; without a service or an entry the pointer is
            // null and the plain name is shown instead.
            const std::string* own = localization ? localization->translation("languageName", name) : nullptr;
            platform::LocalizedText& words = platform::LocalizedText::of(*text);
            words.setParameter("language", own ? *own : name);
            words.setKey("settings.language");
        }
}

} // namespace Game::Scene::MainScene::UI
