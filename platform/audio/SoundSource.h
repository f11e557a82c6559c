// A sound source: one short sound from a WAV file, played on a channel of the mixer's "Sfx"
// group at a loudness of its own, optionally a little higher or lower on each play and at most
// once per interval. Without an open audio device it only counts the requests, so headless runs
// and tests behave like a device that plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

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

    // Plays below this interval (seconds of the caller's clock) are dropped: a shower of hits
    // then sounds as a steady patter instead of one harsh, ever louder buzz.
    void setMinInterval(double seconds) { m_minInterval = seconds; }
    // Plays pick one of `count` pitches spread evenly over ± `semitones` (made once, on load).
    void setPitchVariants(int count, float semitones);

    // Plays the sound once from the start at `volume` (0..1, within the "Sfx" level); `now` is
    // the caller's clock for the interval. Returns true when it reached a mixing channel.
    bool play(float volume = 1.0f, double now = 0.0);
    // The same at a chosen pitch: 0 the lowest variant, 1 the highest (a faster hit sounds higher).
    bool playPitched(float volume, double now, float pitch);

    // Every play() request, heard or not.
    int playCount() const { return m_playCount; }
    // Requests dropped because they came sooner than the interval allows.
    int limitedCount() const { return m_limitedCount; }
    // The volume of the last request that passed the interval.
    float lastVolume() const { return m_lastVolume; }
    // The pitch (0..1) of the last request that passed the interval; below 0 when picked at random.
    float lastPitch() const { return m_lastPitch; }
    bool isLoaded() const { return m_chunk != nullptr; }
    // Chunks ready to play: one, or one per pitch variant once loaded.
    std::size_t variantCount() const { return m_variants.size(); }
    const std::filesystem::path& file() const { return m_file; }

private:
    bool load();
    void makeVariants();
    bool start(float volume, double now, float pitch);

    AudioDevice* m_device;
    std::filesystem::path m_file;
    Mix_Chunk* m_chunk = nullptr;
    bool m_loadFailed = false;
    bool m_reportedSilent = false;
    int m_playCount = 0;
    int m_limitedCount = 0;
    float m_lastVolume = 0;
    float m_lastPitch = -1;
    double m_minInterval = 0;
    double m_lastPlay = -std::numeric_limits<double>::infinity();
    int m_pitchCount = 1;
    float m_pitchSemitones = 0;
    // Pitch variants: resampled copies of the chunk's samples, and chunks over them.
    std::vector<std::vector<std::int16_t>> m_variantSamples;
    std::vector<Mix_Chunk*> m_variants;
    std::uint32_t m_pick = 0x2545F491u; // its own sequence: the game's randomness stays untouched
};

} // namespace platform
