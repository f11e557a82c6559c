// Asset references every part reaches through the application object: the audio
// mixer and the ball's object template.
#pragma once

namespace platform {
class AudioMixer;
class Template;
} // namespace platform

namespace Game {

struct GameAssets {
    platform::AudioMixer* audioMixer = nullptr;
    const platform::Template* ballTemplate = nullptr;
};

} // namespace Game
