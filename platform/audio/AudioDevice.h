// The audio output: opens SDL audio and SDL_mixer once, on first use, and groups the mixing
// channels as the mixer's "Sfx" group, with two more channels set apart for the music loops. Where no device
// can be opened (headless runs, tests, machines without sound) it says so once and every sound stays silent.
#pragma once

namespace platform {

class AudioMixer;

class AudioDevice {
public:
    // SDL_mixer group tag of the channels that play sound effects.
    static constexpr int SfxGroup = 1;
    static constexpr int ChannelCount = 16;
    // SDL_mixer group tag of the channels that play the music loops: two, so that one loop can
    // fade in while the other fades out.
    static constexpr int MusicGroup = 2;
    static constexpr int MusicChannelCount = 2;

    // `enabled` false never touches SDL (headless runs). The mixer, when given, gets its levels
    // pushed to SDL_mixer once the device is open.
    explicit AudioDevice(AudioMixer* mixer = nullptr, bool enabled = true);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the device on the first call; later calls return that first result.
    bool open();
    bool isOpen() const { return m_open; }

    // A free channel of the Sfx group, else the one that has played longest; -1 when closed.
    int sfxChannel() const;
    // The first of the music channels (the last ones allocated); -1 when closed.
    int musicChannel(int index) const;

private:
    AudioMixer* m_mixer;
    bool m_enabled;
    bool m_tried = false;
    bool m_open = false;
    bool m_ownsOutput = false; // false when another part of the program had opened SDL_mixer
};

} // namespace platform
