// The click sound source with and without an audio device. SDL's "dummy" driver stands in for
// a sound card, so the playing path runs on any machine; a driver that does not exist and a
// disabled device stand for headless runs.
#include "platform/audio/SoundSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "tests/support/ScopedEnvironment.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using platform::AudioDevice;
using platform::LogCapture;
using platform::SoundSource;

namespace {

const char* kClick = CORVEL_SOURCE_DIR "/assets/sounds/click.wav";

} // namespace

TEST(SoundSource, WithoutADeviceItCountsRequestsAndLogsOnce) {
    struct Case {
        const char* name;
        const char* driver; // nullptr: the device is disabled, SDL is not touched
    };
    for (const Case& c : {Case{"disabled device", nullptr}, Case{"no such audio driver", "no-such-driver"}}) {
        SCOPED_TRACE(c.name);
        std::optional<corvel::test::ScopedEnvironment> driver;
        if (c.driver) driver.emplace("SDL_AUDIODRIVER", c.driver);
        LogCapture log;
        AudioDevice device(nullptr, c.driver != nullptr);
        SoundSource click(&device, kClick);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(click.play());
        EXPECT_EQ(click.playCount(), 3);
        EXPECT_FALSE(device.isOpen());
        EXPECT_FALSE(click.isLoaded());
        EXPECT_EQ(log.count("sounds are silent"), 1);
    }
}

TEST(SoundSource, WithoutAnyDeviceObject) {
    LogCapture log;
    SoundSource click(nullptr, kClick);
    EXPECT_FALSE(click.play());
    EXPECT_FALSE(click.play());
    EXPECT_EQ(click.playCount(), 2);
    EXPECT_EQ(log.count("SoundSource - no audio device"), 1);
}

TEST(SoundSource, PlaysTheClickOnAnSfxChannelWithTheMixerLevels) {
    corvel::test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    platform::AudioMixer mixer;
    mixer.setFloat("Sfx", platform::AudioMixer::SilenceDecibels); // before the device exists
    AudioDevice device(&mixer);
    if (!device.open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(Mix_GroupCount(AudioDevice::SfxGroup), AudioDevice::ChannelCount);
    EXPECT_EQ(Mix_Volume(0, -1), 0); // the silenced Sfx level reached the channels on open

    SoundSource click(&device, kClick);
    EXPECT_TRUE(click.play());
    EXPECT_TRUE(click.isLoaded());
    EXPECT_TRUE(click.play()); // a second click while the first may still play
    EXPECT_EQ(click.playCount(), 2);
    EXPECT_GE(Mix_Playing(-1), 1);
}

TEST(SoundSource, AMissingFileIsLoggedOnceAndStaysSilent) {
    corvel::test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    AudioDevice device;
    if (!device.open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    LogCapture log;
    SoundSource missing(&device, CORVEL_SOURCE_DIR "/assets/sounds/no-such-sound.wav");
    EXPECT_FALSE(missing.play());
    EXPECT_FALSE(missing.play());
    EXPECT_EQ(missing.playCount(), 2);
    EXPECT_EQ(log.count("SoundSource - sound file no-such-sound.wav not found"), 1);

    const std::string notAWav = CORVEL_SOURCE_DIR "/assets/sounds/make-click.sh";
    SoundSource corrupt(&device, notAWav);
    EXPECT_FALSE(corrupt.play());
    EXPECT_FALSE(corrupt.play());
    EXPECT_EQ(log.count("SoundSource - cannot load make-click.sh"), 1);
}

// SDL's own choice of driver, as a run with a window makes it: on a machine without sound the
// device stays closed; with sound the click plays. Either way nothing fails or blocks.
TEST(SoundSource, WhateverTheMachineHasAPlayNeverFails) {
    corvel::test::ScopedEnvironment defaultDriver("SDL_AUDIODRIVER", nullptr);
    AudioDevice device;
    SoundSource click(&device, kClick);
    EXPECT_EQ(click.play(), device.isOpen());
    EXPECT_EQ(click.playCount(), 1);
}
