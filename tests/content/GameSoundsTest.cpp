// The game's sounds in the real game, headless (no audio device, so every cue is counted as
// asked): each cue at the moment of its event, the music following play and the level's end,
// the limit on a shower of hits, and through a real mixer on SDL's dummy driver, the "Sfx"
// channels silent when the player turns the sound off.
#include "tests/support/GameRun.h"
#include "tests/support/ScopedEnvironment.h"

#include "gameplay/DamagerList.h"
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

#include <cmath>
#include <cstdint>
#include <string>

using Game::GameSounds;
using Cue = Game::GameSounds::Cue;

namespace {

// Checks which sounds the game asks for, at what moment, and how many of them pass the limits.
// Tests with a GameRun play the real scene and read its GameSounds service, partly from inside the
// win and loss events. Others build a GameSounds without a device and pass in times of their own,
// so seconds of play need no waiting. The last two open a device on SDL's dummy driver to decode
// the music and read back channel volumes. Two counters carry most checks: a source's playCount,
// which rises even for a cue the limit holds back, and heardCount, which does not.
int requests(const GameSounds& sounds, Cue cue) {
    return sounds.source(cue).playCount();
}

} // namespace

TEST(GameSounds, HitBreakAndWinSoundAtTheirMomentsWhileTheBotPlays) {
    // Passing false leaves loading the scene to the test, so autoplay can be set before the scene
    // starts.
    corvel::test::GameRun run(false);
    run.data->autoplay = true;
    run.engine->loadScene(0);
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    // A condition that never holds turns runUntil into a plain wait of the given number of frames,
    // so its result is ignored.
    run.runUntil([] { return false; }, 2);
    const GameSounds* sounds = run.engine->service<GameSounds>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->music(), GameSounds::Music::Play);

    // A break is heard with its contact group, within the group's interval of its score.
    int scores = 0;
    // A negative time means not seen yet.
    double firstScoreAt = -1, firstBreakAt = -1;
    run.data->score->onValueChanged.add([&](int32_t) {
        if (scores++ == 0) firstScoreAt = run.engine->time().unscaledTime;
    });
    // Also the signal that the win came: it stays -1 until the listener below stores a count, and
    // the long run ends on that.
    int winsAtWin = -1;
    GameSounds::Music musicAtWin = GameSounds::Music::None;
    Game::GameState* state = Game::GameState::instance();
    ASSERT_NE(state, nullptr);
    // Count and music are taken inside the event, as later frames may change them. The checks
    // below therefore need the game to have asked for the win cue and switched the music before
    // this listener runs.
    state->onWin.add([&] {
        winsAtWin = requests(*sounds, Cue::Win);
        musicAtWin = sounds->music();
    });
    const int winsBefore = requests(*sounds, Cue::Win);
    ASSERT_TRUE(run.runUntil(
        [&] {
            // The condition is evaluated as the run goes on, so it also serves to note when the
            // break count first leaves zero.
            if (firstBreakAt < 0 && requests(*sounds, Cue::Break) > 0)
                firstBreakAt = run.engine->time().unscaledTime;
            return winsAtWin >= 0;
        },
        9000));
    EXPECT_GT(scores, 0);
    ASSERT_GE(firstBreakAt, 0);
    // A break waits for its contact group, so it may lag the score by one interval; the extra 1.5
    // / 60 s allows a frame and a half for the polling.
    EXPECT_LE(firstBreakAt - firstScoreAt, GameSounds::ContactInterval + 1.5 / 60);
    EXPECT_EQ(winsAtWin, winsBefore + 1);
    EXPECT_EQ(musicAtWin, GameSounds::Music::Popup);
    // Where the ball goes first is not fixed, so a hit on either a wall or a flipper will do.
    EXPECT_GT(requests(*sounds, Cue::HitWall) + requests(*sounds, Cue::HitFlipper), 0);
    EXPECT_GT(requests(*sounds, Cue::FlipperUp), 0);
    EXPECT_TRUE(run.runUntil([&] { return requests(*sounds, Cue::PopupOpen) > 0; }, 120))
        << "the win popup opened after the win's burst";
    // The bot takes the next level: a serve, and the play loop back.
    EXPECT_TRUE(run.runUntil([&] { return requests(*sounds, Cue::Serve) > 0; }, 1200));
    EXPECT_EQ(sounds->music(), GameSounds::Music::Play);
}

TEST(GameSounds, ADrainedBallAndTheLossSoundAtTheirMoments) {
    // Without the bot nobody works the flippers, so the ball drains and the loss arrives by
    // itself.
    corvel::test::GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    run.runUntil([] { return false; }, 2);
    const GameSounds* sounds = run.engine->service<GameSounds>();
    Game::GameState* state = Game::GameState::instance();
    ASSERT_TRUE(sounds && state);
    int losesAtLoss = -1, ballsLostAtLoss = -1;
    // Both counts are read as the loss is declared: the drain's sound must already have been asked
    // for by then, and the loss cue exactly once.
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
    // With a null device nothing is played, but requests, limits, volumes and pitches are still
    // recorded.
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
        // Requests are spread evenly over the given time: 200 in one second are 5 ms apart, the
        // last at 0.995 s.
        for (int i = 0; i < c.requests; ++i)
            sounds.play(c.cue, 0.5f, c.seconds * i / c.requests);
        // Every request is counted, heard or not. The bounds below show that the limit thins a
        // shower without muting the cue, while the upper bound for Win leaves room for all three.
        EXPECT_EQ(sounds.source(c.cue).playCount(), c.requests);
        EXPECT_LE(sounds.heardCount(c.cue), c.atMostHeard);
        EXPECT_GE(sounds.heardCount(c.cue), 1);
        EXPECT_EQ(sounds.source(c.cue).lastVolume(), 0.5f * GameSounds::EffectsHeadroom);
    }
}

namespace {
// The first three are the plain hits that the shower test cycles through; all five are added up,
// so a sound from any of them counts towards the shared limit.
constexpr Cue ContactCues[] = {Cue::HitWall, Cue::HitFlipper, Cue::HitBlock, Cue::Break, Cue::Kicker};
int heardContacts(const GameSounds& sounds) {
    int n = 0;
    for (Cue cue : ContactCues)
        n += sounds.heardCount(cue);
    return n;
}
} // namespace

// However many contacts come, one contact sound per interval plays, the most telling of its
// group, as loud and as high as its fastest impact.
TEST(GameSounds, ContactsAreGroupedToAboutTwentyASecondPitchedBySpeed) {
    struct Case {
        const char* name;
        int contactsPerSecond;
        // About twenty a second for two seconds is about 40, hence 38 to 41 however dense the
        // shower. Four a second makes 8, spaced wider than the interval, so each one must be
        // heard.
        int atLeast, atMost; // heard in two seconds
    };
    for (const Case& c : {Case{"a dozen balls' shower", 115, 38, 41}, Case{"a steady patter", 20, 38, 41},
                          Case{"a few hits", 4, 8, 8}}) {
        SCOPED_TRACE(c.name);
        GameSounds sounds(nullptr, CORVEL_SOURCE_DIR "/assets/sounds");
        int contacts = 0;
        for (int frame = 0; frame < 120; ++frame) { // two seconds at 60 frames a second
            const double now = frame / 60.0;
            // Brings the total up to what is due by the end of this frame: at 115 a second it is 1
            // after the first frame and 3 after the second.
            for (; contacts < static_cast<int>((now + 1 / 60.0) * c.contactsPerSecond); ++contacts)
                sounds.requestContact(ContactCues[contacts % 3], 2.0f + static_cast<float>(contacts % 20));
            // Flushed every frame, with or without new contacts, because a contact held back by
            // the interval can only sound in a later flush.
            sounds.flushContacts(now);
        }
        EXPECT_GE(heardContacts(sounds), c.atLeast);
        EXPECT_LE(heardContacts(sounds), c.atMost);
    }

    // A fresh object, so the counts below start from zero.
    GameSounds sounds(nullptr, CORVEL_SOURCE_DIR "/assets/sounds");
    // The break is asked for second and with speed 0, yet it must win the group and take its pitch
    // from the block hit's 18, the fastest of the three.
    sounds.requestContact(Cue::HitBlock, 18);
    sounds.requestContact(Cue::Break, 0);
    sounds.requestContact(Cue::HitWall, 3);
    sounds.flushContacts(1.0);
    EXPECT_EQ(sounds.heardCount(Cue::Break), 1) << "the break is the group's sound";
    EXPECT_EQ(heardContacts(sounds), 1);
    EXPECT_NEAR(sounds.source(Cue::Break).lastPitch(), 18 / GameSounds::TopPitchSpeed, 1e-6f)
        << "as high as its hit";
    // Only 0.02 s after the last sound, so this hit is held rather than dropped. The next request
    // joins it, and the flush at 1.06 plays both as one.
    sounds.requestContact(Cue::HitWall, 3);
    sounds.flushContacts(1.02);
    EXPECT_EQ(heardContacts(sounds), 1) << "within the interval it waits";
    sounds.requestContact(Cue::HitWall, GameSounds::TopPitchSpeed);
    sounds.flushContacts(1.06);
    EXPECT_EQ(sounds.heardCount(Cue::HitWall), 1) << "the two wall hits are one sound";
    EXPECT_EQ(sounds.source(Cue::HitWall).lastPitch(), 1.0f) << "the faster one's pitch, at the top";
    EXPECT_EQ(sounds.source(Cue::HitWall).lastVolume(), GameSounds::EffectsHeadroom);
    // At 2.0 the interval is long past, so this hit stands alone: a quarter of the top speed gives
    // a pitch of exactly 0.25.
    sounds.requestContact(Cue::HitFlipper, GameSounds::TopPitchSpeed / 4);
    sounds.flushContacts(2.0);
    EXPECT_EQ(sounds.source(Cue::HitFlipper).lastPitch(), 0.25f);
    EXPECT_LT(sounds.source(Cue::HitFlipper).lastVolume(), GameSounds::EffectsHeadroom)
        << "a soft hit is softer";
}

// In the game, with the bot keeping many balls in play, the contact sounds stay near twenty a second.
TEST(GameSounds, ABusyFieldSoundsAboutTwentyContactsASecond) {
    corvel::test::GameRun run(false);
    run.data->autoplay = true;
    run.engine->loadScene(0);
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    // A level opens with one ball and releases more as it goes: until many are in play.
    ASSERT_TRUE(run.runUntil([&] { return run.data->damagerList->count() >= 5; }, 60 * 240));
    const GameSounds* sounds = run.engine->service<GameSounds>();
    const double start = run.engine->time().unscaledTime;
    // Contacts from the build-up to five balls are subtracted, so only the measured stretch
    // counts.
    const int before = heardContacts(*sounds);
    run.runUntil([] { return false; }, 1800); // thirty seconds
    const double seconds = run.engine->time().unscaledTime - start;
    const double perSecond = (heardContacts(*sounds) - before) / seconds;
    // The extra 0.5 a second leaves room for 15 more sounds over thirty seconds, for those at the
    // edges of the stretch.
    EXPECT_LE(perSecond, 1 / GameSounds::ContactInterval + 0.5);
    EXPECT_GE(perSecond, 5) << "the field is still heard";
}

// Each music loop lasts over a minute and does not repeat itself inside: its four quarters,
// decoded through the real mixer, differ from one another sample by sample.
TEST(GameSounds, EachMusicLoopRunsOverAMinuteWithoutRepeatingItself) {
    // SDL reads this variable when its audio starts, so it must be set before the device opens.
    // Declared first, it is also undone last, after the device is gone.
    corvel::test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    // The device keeps a pointer to the mixer, so the mixer is declared first and outlives it.
    platform::AudioMixer mixer;
    platform::AudioDevice device(&mixer);
    if (!device.open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_LoadWAV converts a file to the opened device's format, so these values describe the
    // decoded buffer. The cast to 16-bit samples below holds only for this format.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    for (const char* file : {"music-play.ogg", "music-popup.ogg"}) {
        SCOPED_TRACE(file);
        Mix_Chunk* loop = Mix_LoadWAV((std::string(CORVEL_SOURCE_DIR "/assets/sounds/") + file).c_str());
        ASSERT_NE(loop, nullptr) << Mix_GetError();
        const auto* samples = reinterpret_cast<const int16_t*>(loop->abuf);
        // alen is in bytes, and the count takes in the samples of all channels. In stereo at 44100
        // Hz, 60 seconds would be 5,292,000 samples, which is why the length is divided by both
        // channels and frequency.
        const std::size_t count = loop->alen / sizeof(int16_t);
        const double seconds = static_cast<double>(count) / channels / frequency;
        EXPECT_GE(seconds, 60.0);
        // Rounding down drops at most three samples and keeps the last quarter inside the buffer.
        const std::size_t quarter = count / 4;
        // The mean loudness of the whole loop is the yardstick, so a quiet piece is not taken for
        // a repeating one.
        double level = 0;
        for (std::size_t i = 0; i < count; ++i)
            level += std::abs(static_cast<double>(samples[i]));
        level /= static_cast<double>(count);
        for (std::size_t a = 0; a < 4; ++a)
            for (std::size_t b = a + 1; b < 4; ++b) {
                // Two identical quarters would give 0. Each of the six pairs must differ on
                // average by more than a quarter of the loop's mean level.
                double difference = 0;
                for (std::size_t i = 0; i < quarter; ++i)
                    difference +=
                        std::abs(static_cast<double>(samples[a * quarter + i]) - samples[b * quarter + i]);
                EXPECT_GT(difference / static_cast<double>(quarter), level * 0.25)
                    << "quarters " << a + 1 << " and " << b + 1 << " sound alike";
            }
        Mix_FreeChunk(loop);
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
    // Binding gives the settings the mixer that the device also uses; through it the setters below
    // reach SDL's volumes.
    datas.bind(dir.path(), store, &mixer, &localization);
    datas.LoadDatas();
    datas.LoadSettings();

    GameSounds sounds(&device, CORVEL_SOURCE_DIR "/assets/sounds");
    sounds.play(Cue::Break, 1.0f, 0.0);
    sounds.playMusic(GameSounds::Music::Play);
    EXPECT_TRUE(sounds.musicPlayer().isAudible());
    EXPECT_GE(Mix_GroupCount(platform::AudioDevice::MusicGroup), 2);
    // A volume of -1 asks SDL_mixer for the current value without changing it, here and in the
    // checks below.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    struct Case {
        const char* name;
        bool sound;
        float sfx;
        float music;
        int master, sfxChannel, musicChannel;
    };
    // Each case sets all three settings, so none depends on the one before. Turning the sound off
    // lowers only the master and leaves the channels at full, while each level acts on its own
    // channels. The last case shows that everything comes back.
    for (const Case& c : {Case{"sound off", false, 1, 1, 0, MIX_MAX_VOLUME, MIX_MAX_VOLUME},
                          Case{"effects off", true, 0, 1, MIX_MAX_VOLUME, 0, MIX_MAX_VOLUME},
                          Case{"music off", true, 1, 0, MIX_MAX_VOLUME, MIX_MAX_VOLUME, 0},
                          Case{"all on", true, 1, 1, MIX_MAX_VOLUME, MIX_MAX_VOLUME, MIX_MAX_VOLUME}}) {
        SCOPED_TRACE(c.name);
        datas.setIsSoundActive(c.sound);
        datas.setSfxVolume(c.sfx);
        datas.setMusicVolume(c.music);
        EXPECT_EQ(Mix_MasterVolume(-1), c.master);
        // Covers every effects channel, not just the one that played; the two music channels are
        // read separately below.
        for (int channel = 0; channel < platform::AudioDevice::ChannelCount; ++channel)
            EXPECT_EQ(Mix_Volume(channel, -1), c.sfxChannel);
        EXPECT_EQ(Mix_Volume(device.musicChannel(0), -1), c.musicChannel);
        EXPECT_EQ(Mix_Volume(device.musicChannel(1), -1), c.musicChannel);
    }
}
