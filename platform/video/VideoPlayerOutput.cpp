// What the player shows and where its sound goes: the same whatever decodes the frames.
#include "platform/video/VideoPlayer.h"

#include "platform/audio/AudioOutput.h"
#include "platform/render/Texture.h"

namespace platform {

int VideoPlayer::width() const {
    return m_texture ? m_texture->width() : 0;
}
int VideoPlayer::height() const {
    return m_texture ? m_texture->height() : 0;
}

void VideoPlayer::enableAudioTrack(int track, bool enabled) {
    if (track == 0) m_audioEnabled = enabled;
}

void VideoPlayer::setTargetAudioSource(int track, AudioOutput* output) {
    if (track == 0) m_audioOutput = output;
}

} // namespace platform
