// Load, save and the preference setters that drive the mixer and the localization.
#include "data/GameDatas.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/storage/PreferenceStore.h"

namespace Game {

GameDatas::LoadCompleteEvent GameDatas::onLoadComplete;

void GameDatas::bind(const std::filesystem::path& persistentDataDirectory,
                     platform::PreferenceStore& preferences, platform::AudioMixer* audioMixer,
                     platform::Localization* localization) {
    SavedDatas::setDirectory(persistentDataDirectory);
    m_preferences = &preferences;
    m_audioMixer = audioMixer;
    m_localization = localization;
}

void GameDatas::LoadDatas() {
    if (m_preferences)
        m_playerPrefDatas = PlayerPrefDatas::LoadDatas(*m_preferences, m_localization);
    else
        platform::Log::warning("GameDatas - no preference store bound; using default preferences");
    SavedDatas::LoadCloudDatas(
        [this](std::optional<SavedDatas> savedDatas) { OnCloudDatasLoaded(std::move(savedDatas)); });
}

void GameDatas::OnCloudDatasLoaded(std::optional<SavedDatas> savedDatas) {
    if (savedDatas) {
        m_savedDatas = std::move(*savedDatas);
        // A record from the remote save completes the load: it must reach the file, and later
        // saves must not be refused as if the load were still pending.
        SavedDatas::m_dataLoaded = true;
        m_dirty = !SavedDatas::SaveDatas(m_savedDatas);
    } else {
        m_savedDatas = SavedDatas::LoadDatas();
        m_dirty = false; // whatever changed before the load was replaced by what was loaded
    }
    if (onLoadComplete.hasListeners()) onLoadComplete.raise();
}

void GameDatas::SaveDatas() {
    if (!m_dirty) return;
    // Before the load the record and preferences in memory are defaults; writing them would
    // replace the player's stored data.
    if (!SavedDatas::dataLoaded()) {
        platform::Log::info("GameDatas - not saving before the player data has loaded");
        return;
    }
    bool saved = SavedDatas::SaveDatas(m_savedDatas);
    if (m_preferences) {
        m_playerPrefDatas.SaveDatas(*m_preferences);
        saved = m_preferences->save() && saved;
    }
    // A failed write keeps the mark, so the next save tries again.
    if (saved) m_dirty = false;
}

void GameDatas::LoadSettings() {
    setIsSoundActive(m_playerPrefDatas.soundActive);
    setMusicVolume(m_playerPrefDatas.musicVolume);
    setSfxVolume(m_playerPrefDatas.sfxVolume);
    setLanguage(m_playerPrefDatas.language);
    m_dirty = false; // applying the loaded values is no change
}

void GameDatas::setMixer(const char* parameter, float decibels) {
    if (m_audioMixer) m_audioMixer->setFloat(parameter, decibels);
}

void GameDatas::setIsSoundActive(bool value) {
    change(m_playerPrefDatas.soundActive, value);
    setMixer("Master", value ? 0.0f : -80.0f);
}

void GameDatas::setMusicVolume(float value) {
    change(m_playerPrefDatas.musicVolume, value);
    setMixer("Music", value * 80.0f - 80.0f);
}

void GameDatas::setSfxVolume(float value) {
    change(m_playerPrefDatas.sfxVolume, value);
    setMixer("Sfx", value * 80.0f - 80.0f);
}

void GameDatas::setLanguage(Types::Language value) {
    change(m_playerPrefDatas.language, value);
    if (!m_localization) return;
    const std::string name(Types::languageName(value));
    if (!m_localization->hasLanguage(name)) {
        platform::Log::error("GameDatas - the language \"" +
                             (name.empty() ? std::to_string(static_cast<int>(value)) : name) +
                             "\" does not exist");
        return;
    }
    m_localization->setCurrentLanguage(name);
}

} // namespace Game
