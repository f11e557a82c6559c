// A sound source: one short sound from a WAV file (the interface click), played on a channel of
// the mixer's "Sfx" group. Without an open audio device it only counts the requests, so
// headless runs and tests behave like a device that plays.
#pragma once

#include <filesystem>

struct Mix_Chunk;

namespace platform {

class AudioDevice;

class SoundSource {
public:
    // The device may be null (no audio at all); it must outlive the source. The file is read
    // on the first play() with an open device.
    SoundSource(AudioDevice* device, std::filesystem::path wavFile);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Plays the sound once from the start. Returns true when it reached a mixing channel.
    bool play();

    // Every play() request, heard or not.
    int playCount() const { return m_playCount; }
    bool isLoaded() const { return m_chunk != nullptr; }
    const std::filesystem::path& file() const { return m_file; }

private:
    bool load();

    AudioDevice* m_device;
    std::filesystem::path m_file;
    Mix_Chunk* m_chunk = nullptr;
    bool m_loadFailed = false;
    bool m_reportedSilent = false;
    int m_playCount = 0;
};

} // namespace platform
