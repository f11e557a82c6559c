// Opening is attempted once: a machine without sound does not get retried (and logged) on
// every click. SDL picks its driver from SDL_AUDIODRIVER or its own list; a missing server or
// card makes the driver fail fast rather than wait.
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioLibraryLog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <string>

namespace platform {

AudioDevice::AudioDevice(AudioMixer* mixer, bool enabled) : m_mixer(mixer), m_enabled(enabled) {}

AudioDevice::~AudioDevice() {
    // Only the instance that opened SDL_mixer shuts it down; output opened elsewhere in the
    // program keeps playing.
    if (!m_ownsOutput) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open() {
    if (m_tried) return m_open;
    // Set before the attempt, so after a failure later calls return m_open, still false, without
    // touching SDL again.
    m_tried = true;
    if (!m_enabled) {
        Log::info("AudioDevice - audio output off for this run; sounds are silent");
        return false;
    }
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        routeAudioLibraryLogs();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::info(std::string("AudioDevice - no audio driver (") + SDL_GetError() +
                      "); sounds are silent");
            return false;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::info(std::string("AudioDevice - no audio device (") + Mix_GetError() +
                      "); sounds are silent");
            // Undoes the successful init above; the destructor will not, since m_ownsOutput is
            // still false here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        m_ownsOutput = true;
        Mix_AllocateChannels(ChannelCount + MusicChannelCount);
    } else if (Mix_AllocateChannels(-1) < ChannelCount + MusicChannelCount) {
        // Only ever grows the count, because SDL_mixer stops the channels cut off when it shrinks.
        Mix_AllocateChannels(ChannelCount + MusicChannelCount);
    }
    // Passing -1 only asks for the count. With 18 channels, 0 to 15 become Sfx and 16 to 17 music;
    // with 32 already allocated, 0 to 29 and 30 to 31.
    const int total = Mix_AllocateChannels(-1);
    Mix_GroupChannels(0, total - MusicChannelCount - 1, SfxGroup);
    Mix_GroupChannels(total - MusicChannelCount, total - 1, MusicGroup);
    m_open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info(std::string("AudioDevice - audio output open (") + (driver ? driver : "unknown driver") + ")");
    // Levels set before this point were only stored, as apply() does nothing without an open
    // device.
    if (m_mixer) m_mixer->apply();
    return true;
}

int AudioDevice::sfxChannel() const {
    if (!m_open) return -1;
    int channel = Mix_GroupAvailable(SfxGroup);
    // With every effect channel busy, the caller gets one that is still playing, so a new sound
    // there cuts the old one off.
    return channel != -1 ? channel : Mix_GroupOldest(SfxGroup);
}

int AudioDevice::musicChannel(int index) const {
    if (!m_open || index < 0 || index >= MusicChannelCount) return -1;
    // Counted from the end, to match the grouping in open(): of 18 channels, index 0 is 16 and
    // index 1 is 17.
    return Mix_AllocateChannels(-1) - MusicChannelCount + index;
}

} // namespace platform
