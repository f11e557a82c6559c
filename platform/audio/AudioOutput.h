// An audio output on a scene object: a stream of 16-bit stereo samples at 44.1 kHz that a
// video player feeds. In a window it plays on an SDL audio device of its own (opened on the
// first play, closed with the component); headless, or without sound, it only counts.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <span>

namespace platform {

class AudioOutput : public Component {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    AudioOutput() = default;
    ~AudioOutput() override;

    // Interleaved left/right samples.
    void queue(std::span<const std::int16_t> samples);
    void play();
    void stop();
    bool isPlaying() const { return m_playing; }
    // Sample frames (one per channel pair) handed over so far, heard or not.
    std::uint64_t queuedFrames() const { return m_queuedFrames; }
    bool hasDevice() const { return m_device != 0; }

protected:
    void onDestroy() override { close(); }

private:
    bool open();
    void close();

    std::uint32_t m_device = 0;
    bool m_tried = false;
    bool m_playing = false;
    std::uint64_t m_queuedFrames = 0;
};

} // namespace platform
