// A video player on a scene object: plays an MP4 file from the local file system into a
// texture, one frame after another in step with the engine's scaled time, and sends its
// first audio track to an audio output. Files come from outside (downloads), so opening is
// restricted to the file protocol, the MP4 container and a few codecs, frames are limited
// in size, and any failure is logged and reported through hasFailed(), never thrown.
#pragma once

#include "platform/core/Component.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AudioOutput;
class Texture;

class VideoPlayer : public Component {
public:
    // Frames larger than this on either side are refused.
    static constexpr int MaxFrameSide = 4096;

    VideoPlayer();
    ~VideoPlayer() override;

    // A tighter limit than MaxFrameSide for this player, checked before anything is decoded;
    // takes effect at the next prepare().
    void setMaxFrameSide(int side) { m_maxFrameSide = std::clamp(side, 1, MaxFrameSide); }
    int maxFrameSide() const { return m_maxFrameSide; }

    // The local file to play; takes effect at the next prepare().
    void setUrl(std::filesystem::path path) { m_url = std::move(path); }
    const std::filesystem::path& url() const { return m_url; }

    // Audio track 0 (the file's first audio stream) plays through `output` when enabled.
    void enableAudioTrack(int track, bool enabled);
    void setTargetAudioSource(int track, AudioOutput* output);

    // Opens the file and decodes its first frame. Afterwards either isPrepared() or hasFailed().
    void prepare();
    bool isPrepared() const { return m_prepared; }
    bool hasFailed() const { return m_failed; }
    const std::string& error() const { return m_error; }

    void play();
    void stop();
    bool isPlaying() const { return m_playing; }

    // The picture of the current frame; null until prepared.
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    int width() const;
    int height() const;
    // Frames in the file (exact once the end was reached; 0 while unknown).
    std::uint64_t frameCount() const { return m_frameCount; }
    // Index of the frame on show; -1 before the first one.
    std::int64_t frame() const { return m_frame; }

protected:
    void update() override;
    void onDestroy() override;

private:
    struct Decoder;
    bool fail(std::string why);
    bool showNextFrame();

    std::filesystem::path m_url;
    std::unique_ptr<Decoder> m_decoder;
    std::shared_ptr<Texture> m_texture;
    Ref<AudioOutput> m_audioOutput;
    bool m_audioEnabled = false;
    bool m_prepared = false;
    int m_maxFrameSide = MaxFrameSide;
    bool m_failed = false;
    bool m_playing = false;
    std::string m_error;
    double m_clock = 0;
    std::uint64_t m_frameCount = 0;
    std::int64_t m_frame = -1;
    double m_nextFrameTime = 0;
};

} // namespace platform
