/*
 * Checks when the player's data reaches the save file and what the application does on pause,
 * resume, mute and quit. Each test starts a whole game and waits for the main scene to be ready.
 * Changes are made through the game data, whose dirty mark decides whether there is anything to
 * write, and the outcome is read from the file on disk, the analytics counts and the mixer level.
 */
#include "tests/support/GameRun.h"

#include "platform/audio/AudioMixer.h"
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Game;
using corvel::test::GameRun;

namespace {
std::filesystem::path saveFile(const GameRun& run) {
    return run.engine->dataDirectory() / "product.sav";
}
} // namespace

TEST(ApplicationLifecycle, ThreeDelayedSaveRequestsMakeOneSaveWithinASecondOfTheChange) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    GameDatas& data = ApplicationManager::datas();
    // Start-up itself must not have written the file, or finding it later would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(saveFile(run)));
    data.setCoins(5);
    // The limit is measured from the change, not from the last request: the requests come at about
    // 0, 0.4 and 0.8 seconds, yet the write is due by 1.0.
    double first = run.time();
    ApplicationManager::SaveGameDatas();
    run.runUntil([&] { return run.time() >= first + 0.4; });
    ApplicationManager::SaveGameDatas();
    run.runUntil([&] { return run.time() >= first + 0.8; });
    ApplicationManager::SaveGameDatas();
    ASSERT_TRUE(run.runUntil([&] { return !data.dirty(); }, 200));
    // Requests arriving again and again must not hold the write back past a second.
    EXPECT_LE(run.time() - first, 1.0 + 1.5 / 60);
    EXPECT_TRUE(std::filesystem::exists(saveFile(run)));

    // A change nobody asks to save is written within a second all the same.
    data.setXp(3);
    const double changed = run.time();
    ASSERT_TRUE(run.runUntil([&] { return !data.dirty(); }, 120));
    // The extra 1.5 / 60 is 0.025 seconds, one and a half frames at 60 frames a second, since the
    // loop sees the write only at the end of a frame.
    EXPECT_LE(run.time() - changed, 1.0 + 1.5 / 60);
}

TEST(ApplicationLifecycle, PauseWithUnchangedDataWritesNothingAndResumeReportsStart) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    // The session count of this start-up is not stored: applying the preferences cleared the mark.
    run.engine->setApplicationPaused(true);
    EXPECT_FALSE(std::filesystem::exists(saveFile(run)));
    auto* analytics = run.engine->service<platform::Analytics>();
    EXPECT_EQ(analytics->count("game_end"), 1);
    run.engine->setApplicationPaused(false);
    // One start report from the start-up and one from this resume.
    EXPECT_EQ(analytics->count("game_start"), 2);

    ApplicationManager::datas().setLevel(4); // something else marks the data dirty
    run.engine->setApplicationPaused(true);
    ASSERT_TRUE(std::filesystem::exists(saveFile(run)));
    // Read back from disk, so the count of 1 was written along with the level that caused the
    // save.
    EXPECT_EQ(GameDatas::SavedDatas::LoadDatas().sessionCount, 1u) << "the session count rides along";
}

TEST(ApplicationLifecycle, MuteAndUnmuteFollowTheSoundPreference) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    auto* mixer = ApplicationManager::assets().audioMixer;
    // Neither 0 nor -80, so a read that left the variable alone could not pass.
    float db = 1;
    ApplicationManager::MuteSound();
    ASSERT_TRUE(mixer->getFloat("Master", db));
    EXPECT_EQ(db, -80);
    ApplicationManager::UnMuteSound();
    mixer->getFloat("Master", db);
    EXPECT_EQ(db, 0);
    // With the sound preference off, unmuting must keep the mixer at -80 and not bring it back to
    // 0.
    ApplicationManager::datas().setIsSoundActive(false);
    ApplicationManager::UnMuteSound();
    mixer->getFloat("Master", db);
    EXPECT_EQ(db, -80);
}

TEST(ApplicationLifecycle, QuitReportsEndAndSavesDirtyData) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    // No frame runs between this change and the shutdown, so the delayed save has no chance to
    // write the file first.
    ApplicationManager::AddCoins(5);
    EXPECT_TRUE(ApplicationManager::datas().dirty());
    run.engine->shutdown();
    EXPECT_TRUE(std::filesystem::exists(saveFile(run)));
    EXPECT_EQ(run.engine->service<platform::Analytics>()->count("game_end"), 1);
}
