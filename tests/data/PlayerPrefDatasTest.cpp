// Stored preferences: keys and types in the store, reading integers as booleans, applying the
// values to the mixer and the localization, and the dirty mark around LoadSettings().
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "tests/support/PlayerDataFixture.h"

using Game::GameDatas;
using Game::Types::Language;
using Key = Game::GameDatas::PlayerPrefKey;

namespace {

// Each test prepares the fixture's store, mixer or localization, builds a GameDatas over them with
// loadedDatas(), and checks what it reports and what reaches the mixer, the localization or the
// disk. Loading and applying are separate steps: the mixer keeps its levels until LoadSettings()
// runs, while the setters act on the mixer and the localization at once. LoadSettings() also
// clears the dirty mark, so a change meant to be saved has to come after it. The restart test
// follows that order through two runs that share nothing but a directory.
class PlayerPrefDatasTest : public corvel::test::PlayerDataFixture {
protected:
    float mixerLevel(const char* name) const {
        // A start value far from the levels expected here, 0 down to -80, so a parameter the mixer
        // lacks cannot pass for a real level.
        float value = 12345.0f;
        EXPECT_TRUE(mixer.getFloat(name, value)) << name;
        return value;
    }
};

} // namespace

TEST_F(PlayerPrefDatasTest, EmptyStoreGivesDefaultsAndFullVolumeAfterApply) {
    mixer.setFloat("Music", -20.0f); // an authored level, kept until the preferences are applied
    auto datas = loadedDatas();
    EXPECT_EQ(datas->playerPrefDatas(), GameDatas::PlayerPrefDatas{});
    EXPECT_TRUE(datas->isSoundActive());
    EXPECT_TRUE(datas->isVibrationActive());
    EXPECT_FALSE(datas->enableOENotifications());
    EXPECT_TRUE(datas->playerPrefDatas().firstTimeOEPopup);
    EXPECT_EQ(mixerLevel("Music"), -20.0f);

    // Applying the defaults replaces the authored -20 as well: a volume of 1 gives 1 * 80 - 80 =
    // 0.
    datas->LoadSettings();
    EXPECT_EQ(mixerLevel("Master"), 0.0f);
    EXPECT_EQ(mixerLevel("Music"), 0.0f);
    EXPECT_EQ(mixerLevel("Sfx"), 0.0f);
    EXPECT_FALSE(datas->dirty());
}

TEST_F(PlayerPrefDatasTest, StoredValuesAreReadAndIntegersActAsBooleans) {
    // Zero alone means false: 7 here and -1 below both read as true.
    store.setInt(Key::SoundActive, 7);
    store.setInt(Key::VibrationActive, 0);
    store.setFloat(Key::MusicVolume, 0.25f);
    store.setFloat(Key::SfxVolume, 0.5f);
    store.setInt(Key::EnableOENotifications, -1);
    store.setInt(Key::FirstTimeOEPopup, 0);
    store.setInt(Key::Language, static_cast<int>(Language::German));
    auto datas = loadedDatas();
    EXPECT_TRUE(datas->isSoundActive());
    EXPECT_FALSE(datas->isVibrationActive());
    EXPECT_EQ(datas->musicVolume(), 0.25f);
    EXPECT_EQ(datas->sfxVolume(), 0.5f);
    EXPECT_TRUE(datas->enableOENotifications());
    EXPECT_FALSE(datas->playerPrefDatas().firstTimeOEPopup);
    EXPECT_EQ(datas->language(), Language::German) << "the stored language is read back";

    // Marked by hand, so the check at the end of this block shows that LoadSettings() clears the
    // mark, not that it was never set.
    datas->setDirty(true);
    datas->LoadSettings();
    EXPECT_EQ(mixerLevel("Master"), 0.0f);
    // The level is volume * 80 - 80, so 0.25 gives -60 and the 0.5 of the effects gives -40.
    EXPECT_EQ(mixerLevel("Music"), -60.0f);
    EXPECT_EQ(mixerLevel("Sfx"), -40.0f);
    EXPECT_FALSE(datas->dirty());

    // No second LoadSettings() is needed from here on: the setters move the mixer themselves.
    // Switching the sound off works on Master, apart from the two volumes.
    datas->setIsSoundActive(false);
    EXPECT_EQ(mixerLevel("Master"), -80.0f);
    datas->setSfxVolume(0.0f);
    EXPECT_EQ(mixerLevel("Sfx"), -80.0f);
}

TEST_F(PlayerPrefDatasTest, AStoredVolumeOutsideZeroToOneIsHeldThereOrIgnored) {
    const float inf = std::numeric_limits<float>::infinity();
    // Finite values are clamped, so 2.5 becomes 1 and -0.5 becomes 0, but a value that is not
    // finite counts as unset and gives the default 1. That is why -inf reads as 1 and not 0: the
    // test for finite values has to come before the clamp.
    const struct {
        float stored, read;
    } cases[] = {{std::nanf(""), 1.0f}, {inf, 1.0f},   {-inf, 1.0f},
                 {2.5f, 1.0f},          {-0.5f, 0.0f}, {0.75f, 0.75f}};
    for (const auto& c : cases) {
        store.setFloat(Key::MusicVolume, c.stored);
        store.setFloat(Key::SfxVolume, c.stored);
        auto datas = loadedDatas();
        EXPECT_EQ(datas->musicVolume(), c.read) << c.stored;
        EXPECT_EQ(datas->sfxVolume(), c.read) << c.stored;
        datas->LoadSettings();
        // The level must follow from the value read, not the one stored: 0.75 gives -20, 0 gives
        // -80 and 1 gives 0. These come out exactly in float, so plain equality is enough.
        EXPECT_EQ(mixerLevel("Music"), c.read * 80.0f - 80.0f) << c.stored;
    }
}

TEST_F(PlayerPrefDatasTest, LanguageComesFromTheLocalizationAndSwitchesIt) {
    // The store holds no language in this test, so the load has to take the one the localization
    // currently uses.
    localization.setCurrentLanguage("Japanese");
    auto datas = loadedDatas();
    EXPECT_EQ(datas->language(), Language::Japanese);

    datas->setLanguage(Language::French);
    EXPECT_EQ(localization.currentLanguage(), "French");
}

TEST_F(PlayerPrefDatasTest, UnknownLanguageLogsAnErrorAndKeepsTheValue) {
    auto datas = loadedDatas();
    const auto unknown = static_cast<Language>(42);
    platform::LogCapture log;
    // Cleared just before the call, so the dirty mark checked below can only come from
    // setLanguage(), which sets it for an unknown value too.
    datas->setDirty(false);
    datas->setLanguage(unknown);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "GameDatas"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "does not exist"));
    // After an unknown language the two sides differ: the preferences hold 42 while the
    // localization stays on the language it had.
    EXPECT_EQ(datas->language(), unknown);
    EXPECT_TRUE(datas->dirty());
    EXPECT_EQ(localization.currentLanguage(), "English");
}

TEST_F(PlayerPrefDatasTest, SaveWritesEveryKeyWithItsType) {
    auto datas = loadedDatas();
    datas->setIsSoundActive(false);
    datas->setMusicVolume(0.75f);
    datas->setLanguage(Language::Spanish);
    // Three preferences were changed and four still have their defaults, yet all seven keys must
    // be written.
    datas->SaveDatas();

    platform::PreferenceStore reread(dir.path()); // what reached the disk
    // The fallback -1 is none of the values expected below, so a key absent from the disk cannot
    // be mistaken for a stored one.
    EXPECT_EQ(reread.getInt(Key::SoundActive, -1), 0);
    EXPECT_EQ(reread.getInt(Key::VibrationActive, -1), 1);
    EXPECT_EQ(reread.getFloat(Key::MusicVolume, -1.0f), 0.75f);
    EXPECT_EQ(reread.getFloat(Key::SfxVolume, -1.0f), 1.0f);
    EXPECT_EQ(reread.getInt(Key::Language, -1), static_cast<int>(Language::Spanish));
    EXPECT_EQ(reread.getInt(Key::EnableOENotifications, -1), 0);
    EXPECT_EQ(reread.getInt(Key::FirstTimeOEPopup, -1), 1);
}

TEST_F(PlayerPrefDatasTest, AfterLoadSettingsAPauseWritesNothing) {
    auto datas = loadedDatas();
    // This change comes before LoadSettings(), which clears the dirty mark. SaveDatas() then finds
    // nothing to do and creates neither the save file nor the preference file.
    datas->setSessionCount(datas->sessionCount() + 1);
    datas->LoadSettings();
    datas->SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_FALSE(std::filesystem::exists(store.filePath()));
}

// Each preference changed, saved and read by a fresh run over the same directory: the value
// comes back, and applying it sets the mixer or the localization as the change did.
TEST_F(PlayerPrefDatasTest, EveryToggleIsStoredAndAppliedAfterARestart) {
    // change runs on the first GameDatas, check on the restarted one with that run's own mixer and
    // localization.
    struct Case {
        const char* name;
        std::function<void(GameDatas&)> change;
        std::function<void(const GameDatas&, const platform::AudioMixer&, const platform::Localization&)>
            check;
    };
    // Does the work of mixerLevel() for a mixer passed in, since both runs use their own mixers
    // and not the fixture's.
    auto level = [](const platform::AudioMixer& m, const char* name) {
        float value = 12345.0f;
        EXPECT_TRUE(m.getFloat(name, value));
        return value;
    };
    // Each change moves away from the default, so a value lost between the runs shows up as the
    // default in check. The lambdas hold level by reference and must not outlive it.
    const Case cases[] = {
        {"sound off", [](GameDatas& d) { d.setIsSoundActive(false); },
         [&](const GameDatas& d, const platform::AudioMixer& m, const platform::Localization&) {
             EXPECT_FALSE(d.isSoundActive());
             EXPECT_EQ(level(m, "Master"), -80.0f);
         }},
        {"vibration off", [](GameDatas& d) { d.setIsVibrationActive(false); },
         [](const GameDatas& d, const platform::AudioMixer&, const platform::Localization&) {
             EXPECT_FALSE(d.isVibrationActive());
         }},
        {"music off", [](GameDatas& d) { d.setMusicVolume(0.0f); },
         [&](const GameDatas& d, const platform::AudioMixer& m, const platform::Localization&) {
             EXPECT_EQ(d.musicVolume(), 0.0f);
             EXPECT_EQ(level(m, "Music"), -80.0f);
         }},
        {"effects off", [](GameDatas& d) { d.setSfxVolume(0.0f); },
         [&](const GameDatas& d, const platform::AudioMixer& m, const platform::Localization&) {
             EXPECT_EQ(d.sfxVolume(), 0.0f);
             EXPECT_EQ(level(m, "Sfx"), -80.0f);
         }},
        {"language", [](GameDatas& d) { d.setLanguage(Language::Italian); },
         [](const GameDatas& d, const platform::AudioMixer&, const platform::Localization& l) {
             EXPECT_EQ(d.language(), Language::Italian);
             EXPECT_EQ(l.currentLanguage(), "Italian");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps one case's stored values out of the next.
        corvel::test::TempDir runDir;
        {
            // The inner block destroys everything belonging to the first run before the second
            // store opens, so the files are the only way a value can get across.
            platform::PreferenceStore prefs(runDir.path());
            platform::AudioMixer runMixer;
            platform::Localization runLocalization;
            GameDatas first;
            first.bind(runDir.path(), prefs, &runMixer, &runLocalization);
            first.LoadDatas();
            // This has to come before the change: called after it, LoadSettings() would clear the
            // dirty mark and SaveDatas() would write nothing.
            first.LoadSettings();
            c.change(first);
            first.SaveDatas();
            EXPECT_FALSE(first.dirty());
        }
        platform::PreferenceStore prefs(runDir.path());
        platform::AudioMixer runMixer;
        platform::Localization runLocalization;
        runLocalization.setCurrentLanguage("German"); // the system's language must not win
        GameDatas restarted;
        restarted.bind(runDir.path(), prefs, &runMixer, &runLocalization);
        restarted.LoadDatas();
        restarted.LoadSettings();
        c.check(restarted, runMixer, runLocalization);
    }
}

TEST_F(PlayerPrefDatasTest, AStoredLanguageOutsideTheListIsAFirstRun) {
    // A stored number that names no language is treated like a missing key, and the localization's
    // language is taken. setLanguage() differs: it keeps an unknown value and logs an error.
    for (int stored : {-1, 7, 42}) {
        SCOPED_TRACE(stored);
        store.setInt(Key::Language, stored);
        localization.setCurrentLanguage("Portuguese");
        EXPECT_EQ(loadedDatas()->language(), Language::Portuguese);
    }
}
