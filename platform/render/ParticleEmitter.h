// A burst of small coloured squares (a block's break, a win): on play it emits a number of
// particles from its object, which fly out ballistically, shrink and fade over their life.
// Plays when its object is activated; randomness comes from the engine, so headless runs
// stay deterministic. Drawn through the RenderSystem's batch like any renderer.
#pragma once

#include "platform/render/Renderer.h"

#include <vector>

namespace platform {

class ParticleEmitter : public Renderer {
public:
    enum class StopAction { None, Disable, Destroy };

    ParticleEmitter() : Renderer(TickUpdate) {}

    Color startColor = Color::white();
    // When not empty, each particle takes one of these at random instead of startColor.
    std::vector<Color> startColors;
    // The engine stream the spread is drawn from. The blocks' break effects draw from the
    // game's own stream, as seeded runs always have; a burst for the eye alone (the win)
    // draws from the cosmetic one, so it leaves the seeded play unchanged.
    enum class RandomStream { Game, Cosmetic };
    RandomStream randomStream = RandomStream::Game;
    float startLifetime = 0.6f; // seconds
    float startSpeed = 8;       // world units per second, the fastest particle
    float startSize = 0.35f;    // world units
    Vector2 gravity{0, -30};
    int emitCount = 12;      // emitted by play()
    bool playOnAwake = true; // play whenever the component is enabled on an active object
    // What happens to the object once a burst has died out.
    StopAction stopAction = StopAction::None;

    void play();
    void emit(int count);
    void stop(); // lets the living particles finish
    void clear();
    bool isPlaying() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    void draw(RenderBatch& batch, const Affine2D& worldToPixels) const override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        Color color;
    };
    std::vector<Particle> m_particles;
    bool m_playing = false;
};

} // namespace platform
