// Loops are whole decoded chunks rather than SDL_mixer's music stream, because that stream
// plays one piece at a time and so cannot cross-fade; the loops are a few seconds each, so
// holding them decoded is cheap. SDL_mixer runs the fades itself, on its audio thread.
#include "platform/audio/MusicPlayer.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <SDL2/SDL_mixer.h>
#include <string>
#include <system_error>

namespace platform {

MusicPlayer::MusicPlayer(AudioDevice* device, std::vector<std::filesystem::path> loopFiles)
    : m_device(device), m_files(std::move(loopFiles)), m_chunks(m_files.size(), nullptr),
      m_failed(m_files.size(), false) {}

MusicPlayer::~MusicPlayer() {
    if (m_device && m_device->isOpen())
        for (int slot = 0; slot < AudioDevice::MusicChannelCount; ++slot)
            Mix_HaltChannel(m_device->musicChannel(slot));
    for (Mix_Chunk* chunk : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
}

Mix_Chunk* MusicPlayer::loop(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (m_chunks[i] || m_failed[i]) return m_chunks[i];
    std::error_code ec;
    const std::string name = m_files[i].filename().string();
    if (!std::filesystem::is_regular_file(m_files[i], ec))
        Log::warning("MusicPlayer - music file " + name + " not found; it stays silent");
    else if (!(m_chunks[i] = Mix_LoadWAV(m_files[i].string().c_str())))
        Log::warning("MusicPlayer - cannot load " + name + " (" + Mix_GetError() + "); it stays silent");
    m_failed[i] = m_chunks[i] == nullptr;
    return m_chunks[i];
}

void MusicPlayer::crossFadeTo(int index, int fadeMilliseconds) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_files.size()) index = NoLoop;
    if (index == m_current) return;
    m_current = index;
    ++m_changeCount;
    m_audible = false;
    if (!m_device || !m_device->open()) return;
    const int before = m_device->musicChannel(m_channelSlot);
    if (Mix_Playing(before)) {
        if (fadeMilliseconds > 0)
            Mix_FadeOutChannel(before, fadeMilliseconds);
        else
            Mix_HaltChannel(before);
    }
    if (index == NoLoop) return;
    Mix_Chunk* chunk = loop(index);
    if (!chunk) return;
    m_channelSlot = (m_channelSlot + 1) % AudioDevice::MusicChannelCount;
    const int channel = m_device->musicChannel(m_channelSlot);
    Mix_HaltChannel(channel); // a fade-out still running there from two changes ago
    m_audible = (fadeMilliseconds > 0 ? Mix_FadeInChannel(channel, chunk, -1, fadeMilliseconds)
                                      : Mix_PlayChannel(channel, chunk, -1)) >= 0;
}

} // namespace platform
