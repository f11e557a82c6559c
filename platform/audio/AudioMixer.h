// The game's audio mixer: three exposed volume parameters in decibels, "Master", "Music" and
// "Sfx" (0 dB full volume, -80 dB silence). When SDL_mixer output is open the levels drive it;
// without an audio device the mixer just keeps the values, so headless runs and tests behave alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

class AudioMixer {
public:
    static constexpr float SilenceDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    AudioMixer() = default;

    // False for a parameter the mixer does not expose; the value is clamped to -80..20 dB.
    bool setFloat(std::string_view name, float decibels);
    bool getFloat(std::string_view name, float& decibels) const;
    bool hasParameter(std::string_view name) const;

    // Linear gain of a level: 1 at 0 dB, 0 at -80 dB and below.
    static float decibelsToGain(float decibels);

    // Pushes the current levels to SDL_mixer; called after every change and by the audio code
    // once it has opened the device. Does nothing while no device is open.
    void apply() const;

private:
    struct Parameter {
        const char* name;
        float decibels;
    };
    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;

    std::array<Parameter, 3> m_parameters{{{"Master", 0.0f}, {"Music", 0.0f}, {"Sfx", 0.0f}}};
};

} // namespace platform
