// The player's data while the program runs: the saved game record (one binary file in the
// persistent data directory) and the device-local preferences (the preference store). Every
// property setter marks the data dirty; a save writes only dirty data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "data/Language.h"
#include "platform/core/Event.h"
#include "platform/storage/BigInteger.h"

namespace platform {
class AudioMixer;
class Localization;
class PreferenceStore;
} // namespace platform

namespace Game {

class GameDatas {
public:
    // Becomes platform::Event<> once class-wide events move onto the engine's type.
    using LoadCompleteEvent = platform::Event<>;

    // Raised when the load has finished.
    static LoadCompleteEvent onLoadComplete;

    // The saved game record; its fields, in this order, are also the members of the file.
    class SavedDatas {
    public:
        static constexpr const char* FILENAME = "product.sav";

        std::uint32_t lastApplicationLaunchTime = 0;
        std::uint32_t consecutiveDaysLaunches = 0;
        std::uint32_t lastApplicationQuitTime = 0;
        std::uint32_t firstApplicationLaunchTime = 0;
        std::uint32_t sessionCount = 0;
        std::uint32_t lifetimeCollect = 0;
        std::uint32_t lifetimeRewardedShown = 0;
        bool GDPRConsent = false;
        std::int32_t rateboxShown = 0;
        platform::BigInteger coins = 0;
        platform::BigInteger xp = 0;
        std::int32_t level = 1;

        bool operator==(const SavedDatas&) const = default;

        // The persistent data directory. Setting it starts a new run of the file: writing is
        // refused again until the next load has finished.
        static void setDirectory(const std::filesystem::path& directory);
        static std::filesystem::path path();
        // Where an unreadable file is moved aside at load ("product.sav.corrupt").
        static std::filesystem::path corruptPath();
        // True when the file could not be read for a reason that may pass (permission, I/O):
        // the file is left alone and writing it is refused for the rest of the run.
        static bool writeRefused() { return m_writeRefused; }
        // True once the first load has finished.
        static bool dataLoaded() { return m_dataLoaded; }

        // Reads the file; a damaged or foreign file is moved aside and a default record used.
        static SavedDatas LoadDatas();
        // Writes `data` atomically. Refused (false) before the load; failures are logged (false).
        static bool SaveDatas(const SavedDatas& data);
        // Remote-save hooks: the load answers at once with no record, the save does nothing.
        static void LoadCloudDatas(const std::function<void(std::optional<SavedDatas>)>& callback);
        static void SaveCloudDatas(const SavedDatas& data);

        void SaveDatas() {}
        void UpdateSaveDatas() {}

    private:
        friend class GameDatas;
        static std::filesystem::path m_directory;
        static bool m_dataLoaded;
        static bool m_writeRefused;
        static bool m_refusalLogged;
    };

    // The stored preferences.
    class PlayerPrefDatas {
    public:
        bool soundActive = true;
        bool vibrationActive = true;
        float sfxVolume = 1.0f;
        float musicVolume = 1.0f;
        Types::Language language = Types::Language::English;
        bool enableOENotifications = false;
        bool firstTimeOEPopup = true;

        bool operator==(const PlayerPrefDatas&) const = default;

        // Missing keys keep their defaults; without a stored language (a first run) the language
        // follows the localization's current one.
        static PlayerPrefDatas LoadDatas(const platform::PreferenceStore& store,
                                         const platform::Localization* localization);
        // Writes every key; flushing the store to disk is the caller's business.
        void SaveDatas(platform::PreferenceStore& store) const;
    };

    // Preference store keys, used exactly as written.
    class PlayerPrefKey {
    public:
        static constexpr const char* VibrationActive = "kb457hfj343jbj3535l2";
        static constexpr const char* SoundActive = "muM46mbgv4674mblh353";
        static constexpr const char* SfxVolume = "35ljnmh3546754jkbj078jh";
        static constexpr const char* MusicVolume = "387649jvukg3563jv2gvhjkh";
        static constexpr const char* Language = "lhzgr8762lkhgL254386hkkdf";
        static constexpr const char* EnableOENotifications = "mihsd5fg74df2gh1df5g7h";
        static constexpr const char* FirstTimeOEPopup = "sfg57d3g496z8edf32g1sdhs";
    };

    GameDatas() = default;

    // Wires the collaborators; the application object calls this before LoadDatas(). The
    // objects must outlive this one. Without a mixer or a localization the matching setters
    // only store their values.
    void bind(const std::filesystem::path& persistentDataDirectory, platform::PreferenceStore& preferences,
              platform::AudioMixer* audioMixer, platform::Localization* localization);

    // The one load per run: preferences, then the saved record; raises onLoadComplete.
    void LoadDatas();
    void OnCloudDatasLoaded(std::optional<SavedDatas> savedDatas);
    // When dirty: writes the file, then the preferences, then clears the mark.
    void SaveDatas();
    // Applies the loaded preferences to the mixer and the localization; clears the mark.
    void LoadSettings();

    bool dirty() const { return m_dirty; }
    void setDirty(bool value) { m_dirty = value; }

    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }

    // Saved record properties: each setter stores and marks dirty.
    std::uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void setLastApplicationLaunchTime(std::uint32_t v) { change(m_savedDatas.lastApplicationLaunchTime, v); }
    std::uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void setConsecutiveDaysLaunches(std::uint32_t v) { change(m_savedDatas.consecutiveDaysLaunches, v); }
    std::uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void setLastApplicationQuitTime(std::uint32_t v) { change(m_savedDatas.lastApplicationQuitTime, v); }
    std::uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void setFirstApplicationLaunchTime(std::uint32_t v) {
        change(m_savedDatas.firstApplicationLaunchTime, v);
    }
    std::uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void setSessionCount(std::uint32_t v) { change(m_savedDatas.sessionCount, v); }
    std::uint32_t lifetimeCollect() const { return m_savedDatas.lifetimeCollect; }
    void setLifetimeCollect(std::uint32_t v) { change(m_savedDatas.lifetimeCollect, v); }
    std::uint32_t lifetimeRewardedShown() const { return m_savedDatas.lifetimeRewardedShown; }
    void setLifetimeRewardedShown(std::uint32_t v) { change(m_savedDatas.lifetimeRewardedShown, v); }
    bool haveGDPRConsent() const { return m_savedDatas.GDPRConsent; }
    void setHaveGDPRConsent(bool v) { change(m_savedDatas.GDPRConsent, v); }
    std::int32_t rateboxShown() const { return m_savedDatas.rateboxShown; }
    void setRateboxShown(std::int32_t v) { change(m_savedDatas.rateboxShown, v); }
    const platform::BigInteger& coins() const { return m_savedDatas.coins; }
    void setCoins(platform::BigInteger v) { change(m_savedDatas.coins, std::move(v)); }
    const platform::BigInteger& xp() const { return m_savedDatas.xp; }
    void setXp(platform::BigInteger v) { change(m_savedDatas.xp, std::move(v)); }
    std::int32_t level() const { return m_savedDatas.level; }
    void setLevel(std::int32_t v) { change(m_savedDatas.level, v); }

    // Preference properties: each setter stores, marks dirty and drives its collaborator.
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    void setIsSoundActive(bool value); // mixer "Master": 0 dB on, -80 dB off
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void setIsVibrationActive(bool value) { change(m_playerPrefDatas.vibrationActive, value); }
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    void setMusicVolume(float value); // mixer "Music": value × 80 − 80 dB
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void setSfxVolume(float value); // mixer "Sfx": value × 80 − 80 dB
    Types::Language language() const { return m_playerPrefDatas.language; }
    void setLanguage(Types::Language value); // switches the localization when it has the language
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void setEnableOENotifications(bool value) { change(m_playerPrefDatas.enableOENotifications, value); }

private:
    template <class T, class V> void change(T& field, V&& value) {
        field = std::forward<V>(value);
        m_dirty = true;
    }
    void setMixer(const char* parameter, float decibels);

    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    bool m_dirty = false;

    platform::PreferenceStore* m_preferences = nullptr;
    platform::AudioMixer* m_audioMixer = nullptr;
    platform::Localization* m_localization = nullptr;
};

} // namespace Game
