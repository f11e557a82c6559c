// The video player in the browser build. This build carries no video decoder yet: prepare()
// fails with a clear reason, and callers fall back as they do for a damaged file.
#include "platform/video/VideoPlayer.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform {

struct VideoPlayer::Decoder {};

VideoPlayer::VideoPlayer() : Component(TickUpdate) {}
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::onDestroy() {
    m_playing = false;
}

bool VideoPlayer::fail(std::string why) {
    m_failed = true;
    m_prepared = false;
    m_playing = false;
    m_error = std::move(why);
    Log::warning("VideoPlayer - cannot play " + m_url.string() + ": " + m_error);
    return false;
}

void VideoPlayer::prepare() {
    fail("this browser build has no video decoder");
}

void VideoPlayer::play() {}

void VideoPlayer::stop() {
    m_playing = false;
}

void VideoPlayer::update() {}

} // namespace platform
