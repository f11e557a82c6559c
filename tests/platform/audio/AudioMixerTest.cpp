// The mixer's decibel parameters: stored without a device, and driving SDL_mixer's channel,
// master and music volumes once output is open (SDL's dummy driver stands in for a sound card).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cmath>

#include "platform/audio/AudioMixer.h"

using platform::AudioMixer;

TEST(AudioMixer, ExposesMasterMusicAndSfxInDecibels) {
    AudioMixer mixer;
    for (const char* name : {"Master", "Music", "Sfx"}) {
        float value = 1.0f;
        ASSERT_TRUE(mixer.getFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    float value = 5.0f;
    EXPECT_FALSE(mixer.getFloat("master", value)) << "names are case-sensitive";
    EXPECT_FALSE(mixer.setFloat("Voice", -10.0f));
    EXPECT_EQ(value, 5.0f);

    EXPECT_TRUE(mixer.setFloat("Music", -200.0f));
    mixer.getFloat("Music", value);
    EXPECT_EQ(value, -80.0f);
    EXPECT_FALSE(mixer.setFloat("Music", NAN));
    mixer.getFloat("Music", value);
    EXPECT_EQ(value, -80.0f);

    EXPECT_EQ(AudioMixer::decibelsToGain(0.0f), 1.0f);
    EXPECT_EQ(AudioMixer::decibelsToGain(-80.0f), 0.0f);
    EXPECT_NEAR(AudioMixer::decibelsToGain(-20.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(AudioMixer::decibelsToGain(-6.0206f), 0.5f, 1e-4f);
}

TEST(AudioMixer, DrivesSdlMixerVolumesWhenAudioIsOpen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_AllocateChannels(4);

    AudioMixer mixer;
    mixer.setFloat("Master", -6.0206f); // half
    mixer.setFloat("Music", -20.0f);    // a tenth, under the master's half
    mixer.setFloat("Sfx", 0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.05 * MIX_MAX_VOLUME)));

    mixer.setFloat("Master", -80.0f);
    mixer.setFloat("Sfx", -40.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(3, -1), 1); // 0.01 of full volume

    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
