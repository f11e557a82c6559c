// Loading waits for the first play with an open device, because SDL_mixer converts the file to
// the device's format and cannot do so before the device exists.
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <SDL2/SDL_mixer.h>
#include <string>
#include <system_error>

namespace platform {

SoundSource::SoundSource(AudioDevice* device, std::filesystem::path wavFile)
    : m_device(device), m_file(std::move(wavFile)) {}

SoundSource::~SoundSource() {
    // Safe after the device closed too: SDL_mixer then only releases the sample memory.
    if (m_chunk) Mix_FreeChunk(m_chunk);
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
    return m_chunk != nullptr;
}

bool SoundSource::play() {
    ++m_playCount;
    if (!m_device) {
        if (!m_reportedSilent)
            Log::info("SoundSource - no audio device; " + m_file.filename().string() + " is silent");
        m_reportedSilent = true;
        return false;
    }
    if (!m_device->open() || !load()) return false;
    const int channel = m_device->sfxChannel();
    if (channel < 0 || Mix_PlayChannel(channel, m_chunk, 0) < 0) {
        if (!m_reportedSilent) Log::warning(std::string("SoundSource - cannot play: ") + Mix_GetError());
        m_reportedSilent = true;
        return false;
    }
    return true;
}

} // namespace platform
