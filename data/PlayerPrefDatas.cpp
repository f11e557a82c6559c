// The stored preferences under their fixed keys. Booleans are stored as integers 1 and 0, and
// any non-zero integer reads as true.
#include "data/GameDatas.h"
#include "platform/services/Localization.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace Game {

GameDatas::PlayerPrefDatas GameDatas::PlayerPrefDatas::LoadDatas(const platform::PreferenceStore& store,
                                                                 const platform::Localization* localization) {
    PlayerPrefDatas data;
    auto readBool = [&](const char* key, bool& field) {
        if (store.hasKey(key)) field = store.getInt(key, field ? 1 : 0) != 0;
    };
    // A volume is a fraction; the store keeps any float (NaN, infinities), which is none.
    auto readVolume = [&](const char* key, float& field) {
        if (!store.hasKey(key)) return;
        const float value = store.getFloat(key, field);
        if (std::isfinite(value)) field = std::clamp(value, 0.0f, 1.0f);
    };
    readBool(PlayerPrefKey::SoundActive, data.soundActive);
    readBool(PlayerPrefKey::VibrationActive, data.vibrationActive);
    readVolume(PlayerPrefKey::MusicVolume, data.musicVolume);
    readVolume(PlayerPrefKey::SfxVolume, data.sfxVolume);
    readBool(PlayerPrefKey::EnableOENotifications, data.enableOENotifications);
    readBool(PlayerPrefKey::FirstTimeOEPopup, data.firstTimeOEPopup);
    // The player's stored choice wins; only a first run (no key, or a value no language has)
    // takes the localization's language at start-up, which follows the system's.
    const int stored = store.hasKey(PlayerPrefKey::Language) ? store.getInt(PlayerPrefKey::Language, -1) : -1;
    if (!Types::languageName(static_cast<Types::Language>(stored)).empty()) {
        data.language = static_cast<Types::Language>(stored);
    } else if (localization) {
        if (auto language = Types::languageFromName(localization->currentLanguage()))
            data.language = *language;
    }
    return data;
}

void GameDatas::PlayerPrefDatas::SaveDatas(platform::PreferenceStore& store) const {
    store.setInt(PlayerPrefKey::SoundActive, soundActive ? 1 : 0);
    store.setInt(PlayerPrefKey::VibrationActive, vibrationActive ? 1 : 0);
    store.setFloat(PlayerPrefKey::MusicVolume, musicVolume);
    store.setFloat(PlayerPrefKey::SfxVolume, sfxVolume);
    store.setInt(PlayerPrefKey::Language, static_cast<int>(language));
    store.setInt(PlayerPrefKey::EnableOENotifications, enableOENotifications ? 1 : 0);
    store.setInt(PlayerPrefKey::FirstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
}

} // namespace Game
