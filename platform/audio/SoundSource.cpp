// Loading waits for the first play with an open device, because SDL_mixer converts the file to
// the device's format and cannot do so before the device exists. Per-play loudness goes through
// a channel's panning effect, so the channel's own volume stays the mixer's "Sfx" level.
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

namespace platform {

SoundSource::SoundSource(AudioDevice* device, std::filesystem::path wavFile)
    : m_device(device), m_file(std::move(wavFile)) {}

SoundSource::~SoundSource() {
    // Safe after the device closed too: SDL_mixer then only releases the sample memory.
    for (Mix_Chunk* variant : m_variants)
        if (variant != m_chunk) Mix_FreeChunk(variant);
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

void SoundSource::setPitchVariants(int count, float semitones) {
    m_pitchCount = std::max(1, count);
    m_pitchSemitones = semitones;
}

bool SoundSource::load() {
    if (m_chunk || m_loadFailed) return m_chunk != nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_file, ec)) {
        Log::warning("SoundSource - sound file " + m_file.filename().string() +
                     " not found; it stays silent");
    } else if (!(m_chunk = Mix_LoadWAV(m_file.string().c_str()))) {
        Log::warning("SoundSource - cannot load " + m_file.filename().string() + " (" + Mix_GetError() +
                     "); it stays silent");
    }
    m_loadFailed = m_chunk == nullptr;
    if (m_chunk) makeVariants();
    return m_chunk != nullptr;
}

// SDL_mixer has no pitch control, so each pitch is a copy of the samples resampled (linearly)
// by its ratio: higher pitches are shorter, as with a faster tape.
void SoundSource::makeVariants() {
    m_variants.assign(1, m_chunk);
    Uint16 format = 0;
    int channels = 0;
    if (m_pitchCount < 2 || Mix_QuerySpec(nullptr, &format, &channels) == 0 || format != AUDIO_S16SYS ||
        channels < 1)
        return;
    const auto* source = reinterpret_cast<const std::int16_t*>(m_chunk->abuf);
    const std::size_t frames = m_chunk->alen / sizeof(std::int16_t) / static_cast<std::size_t>(channels);
    if (frames < 2) return;
    m_variants.clear();
    m_variantSamples.reserve(static_cast<std::size_t>(m_pitchCount));
    for (int v = 0; v < m_pitchCount; ++v) {
        const float semitones =
            m_pitchSemitones * (2.0f * static_cast<float>(v) / static_cast<float>(m_pitchCount - 1) - 1.0f);
        const double ratio = std::pow(2.0, static_cast<double>(semitones) / 12.0);
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / ratio);
        std::vector<std::int16_t>& out = m_variantSamples.emplace_back();
        out.resize(outFrames * static_cast<std::size_t>(channels));
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double at = static_cast<double>(f) * ratio;
            const auto i = static_cast<std::size_t>(at);
            const double t = at - static_cast<double>(i);
            for (int c = 0; c < channels; ++c) {
                const auto ch = static_cast<std::size_t>(c);
                const double a = source[i * static_cast<std::size_t>(channels) + ch];
                const double b = source[(i + 1) * static_cast<std::size_t>(channels) + ch];
                out[f * static_cast<std::size_t>(channels) + ch] =
                    static_cast<std::int16_t>(std::lround(a + (b - a) * t));
            }
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out.data()),
                                             static_cast<Uint32>(out.size() * sizeof(std::int16_t)));
        if (chunk) m_variants.push_back(chunk);
    }
    if (m_variants.empty()) m_variants.assign(1, m_chunk);
}

bool SoundSource::play(float volume, double now) {
    return start(volume, now, -1);
}

bool SoundSource::playPitched(float volume, double now, float pitch) {
    return start(volume, now, std::clamp(pitch, 0.0f, 1.0f));
}

bool SoundSource::start(float volume, double now, float pitch) {
    ++m_playCount;
    if (m_minInterval > 0 && now - m_lastPlay < m_minInterval) {
        ++m_limitedCount;
        return false;
    }
    m_lastPlay = now;
    m_lastVolume = std::clamp(volume, 0.0f, 1.0f);
    m_lastPitch = pitch;
    if (!m_device) {
        if (!m_reportedSilent)
            Log::info("SoundSource - no audio device; " + m_file.filename().string() + " is silent");
        m_reportedSilent = true;
        return false;
    }
    if (!m_device->open() || !load()) return false;
    const int channel = m_device->sfxChannel();
    Mix_Chunk* chunk = m_chunk;
    if (!m_variants.empty()) {
        // A small linear congruential step: cheap, and apart from the game's seeded randomness.
        m_pick = m_pick * 1664525u + 1013904223u;
        const std::size_t last = m_variants.size() - 1;
        const std::size_t pick =
            pitch < 0 ? (m_pick >> 16) % m_variants.size()
                      : static_cast<std::size_t>(std::lround(pitch * static_cast<float>(last)));
        chunk = m_variants[std::min(pick, last)];
    }
    const auto level = static_cast<Uint8>(std::lround(m_lastVolume * 255.0f));
    if (channel >= 0) Mix_SetPanning(channel, level, level);
    if (channel < 0 || Mix_PlayChannel(channel, chunk, 0) < 0) {
        if (!m_reportedSilent) Log::warning(std::string("SoundSource - cannot play: ") + Mix_GetError());
        m_reportedSilent = true;
        return false;
    }
    return true;
}

} // namespace platform
