// Each output opens its own SDL device with a queue, so a video's sound never takes the
// mixer's channels away from the interface clicks, and closing it releases the device.
#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioLibraryLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <string>

namespace platform {

AudioOutput::~AudioOutput() {
    close();
}

bool AudioOutput::open() {
    // The flag is not reset by close(), so a component makes one attempt in its life and gets
    // false here after a failure or a close.
    if (m_tried) return m_device != 0;
    m_tried = true;
    if (engine().isHeadless()) return false;
    routeAudioLibraryLogs();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("AudioOutput - no audio driver (") + SDL_GetError() + "); the video is silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = Channels;
    want.samples = 1024;
    // With no obtained spec requested, SDL converts to the hardware's format itself, so samples
    // can be queued just as they arrive.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_device == 0) {
        Log::info(std::string("AudioOutput - no audio device (") + SDL_GetError() + "); the video is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void AudioOutput::close() {
    // A non-zero device also means one audio subsystem reference is held, so a second close, from
    // the destructor after onDestroy(), releases nothing twice.
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
    m_playing = false;
}

void AudioOutput::queue(std::span<const std::int16_t> samples) {
    // Counted before the checks, so frames add up even when stopped or headless: 882 samples are
    // 441 frames.
    m_queuedFrames += samples.size() / Channels;
    if (!m_playing || !open()) return;
    SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

void AudioOutput::play() {
    m_playing = true;
    // SDL opens devices paused; nothing is heard until this call.
    if (open()) SDL_PauseAudioDevice(m_device, 0);
}

void AudioOutput::stop() {
    m_playing = false;
    if (m_device == 0) return;
    SDL_PauseAudioDevice(m_device, 1);
    // Drops what was not yet heard, so the next play() does not begin with old sound;
    // m_queuedFrames keeps its total.
    SDL_ClearQueuedAudio(m_device);
}

} // namespace platform
