// Mixer groups as the game expects them: Music and Sfx sit under Master. SDL_mixer's master
// volume scales every channel: the effect channels take the Sfx level, the music loops' channels
// the Music level, and SDL_mixer's own music stream (which the master volume does not reach)
// gets Master × Music folded into its volume.
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::Parameter* AudioMixer::find(std::string_view name) {
    for (auto& p : m_parameters)
        if (name == p.name) return &p;
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::find(std::string_view name) const {
    return const_cast<AudioMixer*>(this)->find(name);
}

bool AudioMixer::hasParameter(std::string_view name) const {
    return find(name) != nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    Parameter* p = find(name);
    if (!p || std::isnan(decibels)) return false;
    p->decibels = std::clamp(decibels, SilenceDecibels, MaxDecibels);
    apply();
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& decibels) const {
    const Parameter* p = find(name);
    if (!p) return false;
    decibels = p->decibels;
    return true;
}

float AudioMixer::decibelsToGain(float decibels) {
    if (decibels <= SilenceDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::apply() const {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return; // no device open
    auto volume = [](float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    };
    const float master = decibelsToGain(m_parameters[0].decibels);
    const float music = decibelsToGain(m_parameters[1].decibels);
    const float sfx = decibelsToGain(m_parameters[2].decibels);
    Mix_MasterVolume(volume(master));
    Mix_Volume(-1, volume(sfx));
    const int total = Mix_AllocateChannels(-1);
    if (total >= AudioDevice::ChannelCount + AudioDevice::MusicChannelCount)
        for (int c = total - AudioDevice::MusicChannelCount; c < total; ++c)
            Mix_Volume(c, volume(music));
    Mix_VolumeMusic(volume(master * music));
}

} // namespace platform
