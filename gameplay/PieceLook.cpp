#include "gameplay/PieceLook.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <cmath>
#include <random>

namespace Game {

void PieceLook::update() {
    // Read at the first frame it moves: a look made inside another component's start step
    // may get its frame before its own start step, and its colour is set after it is made.
    if (!m_ready) {
        m_ready = true;
        m_scale = transform().localScale();
        if (platform::SpriteRenderer* r = m_renderer.get()) m_color = r->color();
        // Neighbouring pieces do not beat in step.
        m_phase = std::uniform_real_distribution<float>(0, 1)(engine().cosmeticRandom());
    }
    constexpr float Tau = 6.2831853f;
    const float t = static_cast<float>(engine().time().time) * speed + m_phase;
    platform::Transform& look = transform();
    if (motion == Motion::Turn) {
        look.setLocalRotation(std::fmod(t, 1.0f) * -360.0f);
        return;
    }
    // A flame wavers with two beats out of step; a pulse is one slow beat.
    const float wave = motion == Motion::Flicker ? 0.6f * std::sin(t * Tau) + 0.4f * std::sin(t * Tau * 2.7f)
                                                 : std::sin(t * Tau);
    const float grow = 1 + amount * wave;
    if (motion != Motion::Glow)
        look.setLocalScale({m_scale.x * grow,
                            m_scale.y * (motion == Motion::Flicker ? 1 + amount * 1.5f * wave : grow),
                            m_scale.z});
    if (platform::SpriteRenderer* r = m_renderer.get()) {
        const float light = 1 - amount * (1 - wave) * 0.5f;
        r->setColor({m_color.r * light, m_color.g * light, m_color.b * light, m_color.a});
    }
}

} // namespace Game
