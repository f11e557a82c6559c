// The settings popup in a whole game run: each toggle tapped as a player would changes its
// preference, is saved (a new run over the same data folder keeps it) and drives its mixer
// group at once; the popup opens from the main panel and from the pause popup and goes back
// to where it came from; its version line shows the configured version.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"
#include "tests/support/TempDir.h"

#include "gameplay/GamePause.h"
#include "platform/audio/AudioMixer.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PausePopup.h"
#include "ui/mainscene/SettingsPopup.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Game::Scene::MainScene::UI;
using ButtonField = platform::Ref<Game::UI::PushButton> SettingsPopup::*;

bool shown(const platform::Component& c) {
    return c.sceneObject().activeInHierarchy();
}

// One game run on a data folder, played up to the main scene.
struct SettingsRun {
    corvel::test::GameRun run;
    // Holds on to run, so it must be declared after it.
    corvel::test::MainSceneDriver player{run};
    MainSceneUIManager* ui = nullptr;

    // A constructor cannot use the fatal ASSERT macros, which return from the function. A run that
    // never reaches play leaves ui null instead, and each test asserts on ui before going further.
    explicit SettingsRun(const std::filesystem::path& dataDirectory = {}) : run(true, dataDirectory) {
        if (!player.waitForPlay()) return;
        ui = run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
    }
    // This and the next two accessors dereference ui, so they may be called only after the test
    // has checked it.
    SettingsPopup& settings() { return *ui->GetPopup<SettingsPopup>(); }
    PausePopup& pause() { return *ui->GetPopup<PausePopup>(); }
    MainPanel& panel() { return *ui->GetPanel<MainPanel>(); }
    Game::GameDatas& datas() { return *run.data->datas; }
    // An unknown group gives nullopt, not 0, because 0 decibels is a real answer: it is the level
    // of a group that is switched on.
    std::optional<float> group(const char* name) {
        float decibels = 0;
        if (!run.engine->service<platform::AudioMixer>()->getFloat(name, decibels)) return std::nullopt;
        return decibels;
    }
    bool paused() {
        // A run without a GamePause counts as not paused.
        const Game::GamePause* pause = Game::GamePause::of(*run.engine);
        return pause && pause->paused();
    }
};

// Every toggle goes through three runs on one data folder: the first switches it off, the second
// finds it off and switches it back on, the third finds it on.
TEST(SettingsPopupTest, EachToggleIsStoredKeptOverARestartAndHeardAtOnce) {
    struct Case {
        const char* name;
        // A pointer to member, not a button, because each run builds its own popup; the case picks
        // the same field out of whichever popup is current.
        ButtonField button;
        bool (*stored)(const Game::GameDatas&);
        // Null for vibration, which makes expectGroup return at once.
        const char* group; // the mixer group that follows it, if any
        const char* word;  // the start of the button's words
    };
    const Case cases[] = {
        {"sound", &SettingsPopup::m_soundButton, [](const Game::GameDatas& d) { return d.isSoundActive(); },
         "Master", "Sound"},
        {"music", &SettingsPopup::m_musicButton, [](const Game::GameDatas& d) { return d.musicVolume() > 0; },
         "Music", "Music"},
        {"vibration", &SettingsPopup::m_vibrationButton,
         [](const Game::GameDatas& d) { return d.isVibrationActive(); }, nullptr, "Vibration"},
    };
    // On is expected at 0 decibels and off at -80. The ASSERT leaves only this lambda, so the
    // calling test carries on after a failure here.
    auto expectGroup = [](SettingsRun& play, const Case& c, bool on) {
        if (!c.group) return;
        const std::optional<float> decibels = play.group(c.group);
        ASSERT_TRUE(decibels.has_value());
        EXPECT_FLOAT_EQ(*decibels, on ? 0.0f : -80.0f) << c.group;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case starts it as a new player. It is declared outside the runs so
        // that it outlives all three.
        corvel::test::TempDir folder;
        bool before = false;
        {
            // The inner scope ends this run before the next one opens the same folder, as closing
            // and restarting the game would.
            SettingsRun play(folder.path());
            ASSERT_NE(play.ui, nullptr);
            before = c.stored(play.datas());
            EXPECT_TRUE(before) << "on for a new player";
            play.player.tap(*play.panel().m_settingsButton);
            ASSERT_TRUE(shown(play.settings()));
            // The parentheses are needed: without them the leading * would apply to the popup
            // before .* selects the field.
            Game::UI::PushButton& toggle = *(play.settings().*c.button);
            EXPECT_EQ(toggle.m_text->text(), std::string(c.word) + ": On");
            play.player.tap(toggle);
            // For sound, before is true, so the tap must store false, turn the words to "Sound:
            // Off" and put Master at -80.
            EXPECT_EQ(c.stored(play.datas()), !before) << "the tap changes the preference";
            EXPECT_FALSE(play.datas().dirty()) << "saved at once";
            EXPECT_EQ(toggle.m_text->text(), std::string(c.word) + ": Off");
            expectGroup(play, c, !before);
            // The other toggles were never touched in this folder, so they must still have the on
            // state of a new player.
            for (const Case& other : cases) {
                if (&other == &c) continue;
                EXPECT_TRUE(other.stored(play.datas())) << other.name << " untouched";
            }
        }
        {
            SettingsRun again(folder.path());
            ASSERT_NE(again.ui, nullptr);
            EXPECT_EQ(c.stored(again.datas()), !before) << "kept over a restart";
            // Checked before the popup is opened, so the stored value must have reached the mixer
            // during start-up, not through the settings screen.
            expectGroup(again, c, !before);
            again.player.tap(*again.panel().m_settingsButton);
            ASSERT_TRUE(shown(again.settings()));
            Game::UI::PushButton& toggle = *(again.settings().*c.button);
            EXPECT_EQ(toggle.m_text->text(), std::string(c.word) + ": Off");
            again.player.tap(toggle);
            EXPECT_EQ(c.stored(again.datas()), before) << "a second tap turns it back";
            expectGroup(again, c, before);
        }
        // Shows that switching on is saved as well; the second run alone proves it only for
        // switching off.
        SettingsRun third(folder.path());
        ASSERT_NE(third.ui, nullptr);
        EXPECT_EQ(c.stored(third.datas()), before) << "turned back, also kept";
    }
}

// Taps through the whole cycle in one run, checking stored value, button words and localization
// service after each tap, then starts a second run on the same folder.
TEST(SettingsPopupTest, EachTapOnTheLanguageMovesOnIsAppliedAndKeptOverARestart) {
    using Game::Types::Language;
    struct Step {
        // The order matters, as each tap moves on by one. From English, seven taps pass through
        // the list and come back to English; the eighth lands on French, so the restart check
        // cannot pass merely because a new player starts in English.
        Language language; // after this tap
        const char* shown; // the button's words: the language in its own name
    };
    // Each in the language just chosen, which names itself in its own words.
    const Step steps[] = {
        {Language::French, "Langue : Fran\u00e7ais"},
        {Language::German, "Sprache: Deutsch"},
        {Language::Italian, "Lingua: Italiano"},
        {Language::Spanish, "Idioma: Espa\u00f1ol"},
        {Language::Portuguese, "Idioma: Portugu\u00eas"},
        {Language::Japanese, "\u8a00\u8a9e: \u65e5\u672c\u8a9e"},
        {Language::English, "Language: English"},
        {Language::French, "Langue : Fran\u00e7ais"},
    };
    corvel::test::TempDir folder;
    {
        SettingsRun play(folder.path());
        ASSERT_NE(play.ui, nullptr);
        // The steps are counted from English, so any other start would shift them all.
        ASSERT_EQ(play.datas().language(), Language::English);
        play.player.tap(*play.panel().m_settingsButton);
        ASSERT_TRUE(shown(play.settings()));
        Game::UI::PushButton& button = *play.settings().m_languageButton;
        EXPECT_EQ(button.m_text->text(), "Language: English");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.shown);
            play.player.tap(button);
            EXPECT_EQ(play.datas().language(), step.language);
            EXPECT_FALSE(play.datas().dirty()) << "saved at once";
            EXPECT_EQ(button.m_text->text(), step.shown);
            // The service is asked separately from the button, since the right words on the button
            // alone would not show that the language was switched for the whole game.
            EXPECT_EQ(play.run.engine->service<platform::Localization>()->currentLanguage(),
                      Game::Types::languageName(step.language))
                << "applied at once";
        }
    }
    SettingsRun again(folder.path());
    ASSERT_NE(again.ui, nullptr);
    EXPECT_EQ(again.datas().language(), Language::French) << "kept over a restart";
    EXPECT_EQ(again.run.engine->service<platform::Localization>()->currentLanguage(), "French");
    again.player.tap(*again.panel().m_settingsButton);
    EXPECT_EQ(again.settings().m_languageButton->m_text->text(), "Langue : Fran\u00e7ais");
    // A button the test never tapped, so its words must come from the language loaded at start-up.
    EXPECT_EQ(again.settings().m_closeButton->m_text->text(), "Termin\u00e9") << "every text in French";
}

// Four round trips in a single run, covering both entrances and both exits. Each must end on the
// bare panel with time running, which is where the next one starts.
TEST(SettingsPopupTest, OpensFromThePanelAndThePausePopupAndGoesBackThere) {
    struct Case {
        const char* name;
        bool fromPause;
        bool byBackKey; // else its "Done" button
    };
    const Case cases[] = {
        {"main panel, back key", false, true},
        {"main panel, done button", false, false},
        {"pause popup, back key", true, true},
        {"pause popup, done button", true, false},
    };
    SettingsRun play;
    ASSERT_NE(play.ui, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromPause) {
            play.player.tap(*play.panel().m_pauseButton);
            ASSERT_TRUE(shown(play.pause()));
            // Opening the settings from here replaces the pause popup, yet the game must stay
            // paused throughout.
            play.player.tap(*play.pause().m_settingsButton);
        } else {
            play.player.tap(*play.panel().m_settingsButton);
        }
        EXPECT_TRUE(shown(play.settings()));
        // Compares addresses, so the manager must name this very popup as active, not just some
        // popup.
        EXPECT_EQ(play.ui->activePopup(), &play.settings());
        EXPECT_FALSE(shown(play.pause())) << "one popup at a time";
        EXPECT_TRUE(play.paused()) << "game time stands still behind the settings";
        if (c.byBackKey)
            play.player.pressBack();
        else
            play.player.tap(*play.settings().m_closeButton);
        EXPECT_FALSE(shown(play.settings()));
        // From the pause popup, closing the settings goes back only one step: the game stays
        // paused until a further back key closes the pause popup too.
        if (c.fromPause) {
            EXPECT_TRUE(shown(play.pause())) << "back to the pause popup";
            EXPECT_EQ(play.ui->activePopup(), &play.pause());
            EXPECT_TRUE(play.paused());
            play.player.pressBack(); // resumes
            EXPECT_FALSE(shown(play.pause()));
        }
        // Reached by both routes, directly from the settings or after the pause popup has been
        // closed.
        EXPECT_EQ(play.ui->activePopup(), nullptr) << "back to the panel";
        EXPECT_FALSE(play.paused()) << "game time runs again";
        EXPECT_TRUE(shown(play.panel()));
    }
}

// The configured version, the one the application manager reports and the one on screen must all
// agree.
TEST(SettingsPopupTest, TheVersionLineShowsTheConfiguredVersion) {
    SettingsRun play;
    ASSERT_NE(play.ui, nullptr);
    play.player.tap(*play.panel().m_settingsButton);
    ASSERT_TRUE(shown(play.settings()));
    const std::string version = play.run.data->config->application.version;
    // With an empty version the comparisons below could pass while showing no version at all.
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version, Game::ApplicationManager::applicationVersion());
    ASSERT_NE(play.settings().m_versionText.get(), nullptr);
    EXPECT_TRUE(shown(*play.settings().m_versionText));
    EXPECT_EQ(play.settings().m_versionText->text(), "Version " + version);
}

} // namespace
