// The game's sounds in the real game, headless (no audio device, so every cue is counted as
// asked): each cue at the moment of its event, the music following play and the level's end,
// the limit on a shower of hits, and through a real mixer on SDL's dummy driver, the "Sfx"
// channels silent when the player turns the sound off.
#include "tests/support/GameRun.h"
#include "tests/support/ScopedEnvironment.h"

#include "gameplay/GameSounds.h"
#include "gameplay/GameState.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/services/Localization.h"
#include "platform/storage/PreferenceStore.h"
#include "shared/IntVariable.h"
#include "tests/support/TempDir.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

using Game::GameSounds;
using Cue = Game::GameSounds::Cue;

namespace {

int requests(const GameSounds& sounds, Cue cue) {
    return sounds.source(cue).playCount();
}

} // namespace

TEST(GameSounds, HitBreakAndWinSoundAtTheirMomentsWhileTheBotPlays) {
    corvel::test::GameRun run(false);
    run.data->autoplay = true;
    run.engine->loadScene(0);
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    run.runUntil([] { return false; }, 2);
    const GameSounds* sounds = run.engine->service<GameSounds>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->music(), GameSounds::Music::Play);

    // A break is heard in the same step as its score, after the ball's hit on that block.
    int breaksAtScore = 0, scores = 0, hitsAtFirstScore = -1;
    run.data->score->onValueChanged.add([&](int32_t) {
        ++scores;
        breaksAtScore = requests(*sounds, Cue::Break);
        if (hitsAtFirstScore < 0) hitsAtFirstScore = requests(*sounds, Cue::HitBlock);
    });
    int winsAtWin = -1;
    GameSounds::Music musicAtWin = GameSounds::Music::None;
    Game::GameState* state = Game::GameState::instance.get();
    ASSERT_NE(state, nullptr);
    state->onWin.add([&] {
        winsAtWin = requests(*sounds, Cue::Win);
        musicAtWin = sounds->music();
    });
    const int winsBefore = requests(*sounds, Cue::Win);
    ASSERT_TRUE(run.runUntil([&] { return winsAtWin >= 0; }, 9000));
    EXPECT_GT(scores, 0);
    EXPECT_GE(breaksAtScore, 1);
    EXPECT_GE(hitsAtFirstScore, 1);
    EXPECT_EQ(winsAtWin, winsBefore + 1);
    EXPECT_EQ(musicAtWin, GameSounds::Music::Popup);
    EXPECT_GT(requests(*sounds, Cue::HitWall) + requests(*sounds, Cue::HitFlipper), 0);
    EXPECT_GT(requests(*sounds, Cue::FlipperUp), 0);
    EXPECT_TRUE(run.runUntil([&] { return requests(*sounds, Cue::PopupOpen) > 0; }, 120))
        << "the win popup opened after the win's burst";
    // The bot takes the next level: a serve, and the play loop back.
    EXPECT_TRUE(run.runUntil([&] { return requests(*sounds, Cue::Serve) > 0; }, 1200));
    EXPECT_EQ(sounds->music(), GameSounds::Music::Play);
}

TEST(GameSounds, ADrainedBallAndTheLossSoundAtTheirMoments) {
    corvel::test::GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    run.runUntil([] { return false; }, 2);
    const GameSounds* sounds = run.engine->service<GameSounds>();
    Game::GameState* state = Game::GameState::instance.get();
    ASSERT_TRUE(sounds && state);
    int losesAtLoss = -1, ballsLostAtLoss = -1;
    state->onLoose.add([&] {
        losesAtLoss = requests(*sounds, Cue::Lose);
        ballsLostAtLoss = requests(*sounds, Cue::BallLost);
    });
    ASSERT_TRUE(run.runUntil([&] { return losesAtLoss >= 0; }, 3600));
    EXPECT_EQ(losesAtLoss, 1);
    EXPECT_GE(ballsLostAtLoss, 1) << "the last ball drained just before";
    EXPECT_EQ(sounds->music(), GameSounds::Music::Popup);
}

TEST(GameSounds, AShowerOfHitsIsLimitedPerCueAndLoudnessFollowsTheValueAsked) {
    GameSounds sounds(nullptr, CORVEL_SOURCE_DIR "/assets/sounds");
    struct Case {
        Cue cue;
        int requests;
        double seconds;
        int atMostHeard;
    };
    for (const Case& c :
         {Case{Cue::Break, 200, 1.0, 23}, Case{Cue::HitBlock, 200, 1.0, 26}, Case{Cue::Win, 3, 1.0, 3}}) {
        SCOPED_TRACE(GameSounds::fileName(c.cue));
        for (int i = 0; i < c.requests; ++i)
            sounds.play(c.cue, 0.5f, c.seconds * i / c.requests);
        EXPECT_EQ(sounds.source(c.cue).playCount(), c.requests);
        EXPECT_LE(sounds.heardCount(c.cue), c.atMostHeard);
        EXPECT_GE(sounds.heardCount(c.cue), 1);
        EXPECT_EQ(sounds.source(c.cue).lastVolume(), 0.5f * GameSounds::EffectsHeadroom);
    }
}

TEST(GameSounds, SoundOffSilencesTheSfxChannelsAndTheMusicFollowsItsLevel) {
    corvel::test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    corvel::test::TempDir dir;
    platform::AudioMixer mixer;
    platform::AudioDevice device(&mixer);
    if (!device.open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    platform::PreferenceStore store(dir.path());
    platform::Localization localization;
    Game::GameDatas datas;
    datas.bind(dir.path(), store, &mixer, &localization);
    datas.LoadDatas();
    datas.LoadSettings();

    GameSounds sounds(&device, CORVEL_SOURCE_DIR "/assets/sounds");
    sounds.play(Cue::Break, 1.0f, 0.0);
    sounds.playMusic(GameSounds::Music::Play);
    EXPECT_TRUE(sounds.musicPlayer().isAudible());
    EXPECT_GE(Mix_GroupCount(platform::AudioDevice::MusicGroup), 2);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    struct Case {
        const char* name;
        bool sound;
        float sfx;
        float music;
        int master, sfxChannel, musicChannel;
    };
    for (const Case& c : {Case{"sound off", false, 1, 1, 0, MIX_MAX_VOLUME, MIX_MAX_VOLUME},
                          Case{"effects off", true, 0, 1, MIX_MAX_VOLUME, 0, MIX_MAX_VOLUME},
                          Case{"music off", true, 1, 0, MIX_MAX_VOLUME, MIX_MAX_VOLUME, 0},
                          Case{"all on", true, 1, 1, MIX_MAX_VOLUME, MIX_MAX_VOLUME, MIX_MAX_VOLUME}}) {
        SCOPED_TRACE(c.name);
        datas.setIsSoundActive(c.sound);
        datas.setSfxVolume(c.sfx);
        datas.setMusicVolume(c.music);
        EXPECT_EQ(Mix_MasterVolume(-1), c.master);
        for (int channel = 0; channel < platform::AudioDevice::ChannelCount; ++channel)
            EXPECT_EQ(Mix_Volume(channel, -1), c.sfxChannel);
        EXPECT_EQ(Mix_Volume(device.musicChannel(0), -1), c.musicChannel);
        EXPECT_EQ(Mix_Volume(device.musicChannel(1), -1), c.musicChannel);
    }
}
