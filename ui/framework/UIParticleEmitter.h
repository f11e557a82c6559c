// A small particle effect for the interface: sparks (the Image children of its object)
// rise from the bottom of its rectangle and fade, each on its own phase, while playing.
// Stopping lets the sparks in flight finish and emits no new ones.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace platform {
class Image;
}

namespace Game::UI {

class UIParticleEmitter : public platform::Component {
public:
    float lifetime = 1.6f; // seconds a spark takes to rise and fade
    float rise = 260;      // canvas units a spark climbs

    UIParticleEmitter() : Component(platform::TickUpdate) {}

    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    // Sparks still visible (in flight after Stop included).
    int aliveCount() const;

protected:
    void awake() override;
    void onEnable() override { Play(); }
    void update() override;

private:
    struct Spark {
        platform::Ref<platform::Image> image;
        platform::Vector2 start;
        float age = 0;
        bool alive = false;
    };
    void place(Spark& spark, float age);

    std::vector<Spark> m_sparks;
    bool m_playing = false;
};

} // namespace Game::UI
