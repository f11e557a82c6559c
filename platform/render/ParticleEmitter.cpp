/*
 * Runs a burst from emission to its end: emit appends particles, update moves and ages them and
 * drops the expired, and draw turns each one left into an untextured quad. m_playing marks a burst
 * whose end is still to be acted on, so update runs the stop action once it is set and the list is
 * empty. Calling stop or clear resets it, and the burst then ends without that action.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderBatch.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace platform {

void ParticleEmitter::onEnable() {
    Renderer::onEnable();
    if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
    Renderer::onDisable();
    clear();
}

void ParticleEmitter::play() {
    m_playing = true;
    // With an emitCount of 0 nothing is added but m_playing stays true, so the next update goes
    // straight to the stop action.
    emit(emitCount);
}

void ParticleEmitter::stop() {
    m_playing = false;
}

void ParticleEmitter::clear() {
    m_particles.clear();
    m_playing = false;
}

void ParticleEmitter::emit(int count) {
    if (count <= 0) return;
    std::mt19937& random =
        randomStream == RandomStream::Cosmetic ? engine().cosmeticRandom() : engine().random();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The size is unsigned, so size() - 1 on an empty list would wrap; the range is then 0..0 and
    // goes unused.
    std::uniform_int_distribution<size_t> pick(0, startColors.empty() ? 0 : startColors.size() - 1);
    const Vector2 origin = transform().position().xy();
    for (int i = 0; i < count; ++i) {
        const float angle = unit(random) * 2 * math::Pi;
        const float speed = startSpeed * (0.4f + 0.6f * unit(random));
        const float life = startLifetime * (0.6f + 0.4f * unit(random));
        const Color color = startColors.empty() ? startColor : startColors[pick(random)];
        m_particles.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, life, color});
    }
    m_playing = true;
}

void ParticleEmitter::update() {
    if (m_particles.empty() && !m_playing) return;
    const float dt = engine().time().deltaTime;
    for (Particle& p : m_particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing || !m_particles.empty()) return;
    // Reset before the action, so one burst triggers it once.
    m_playing = false;
    switch (stopAction) {
    case StopAction::None:
        break;
    case StopAction::Disable:
        sceneObject().setActive(false);
        break;
    case StopAction::Destroy:
        engine().destroy(sceneObject());
        break;
    }
}

void ParticleEmitter::draw(RenderBatch& batch, const Affine2D& worldToPixels) const {
    const Color tint = baseColor();
    for (const Particle& p : m_particles) {
        const float left = 1 - p.age / p.lifetime;
        // Half the side: a startSize of 0.35 gives 0.175 at birth and nears 0.0525 at the end of
        // life.
        const float h = startSize * (0.3f + 0.7f * left) * 0.5f;
        const Vector2 corners[4] = {worldToPixels.apply(p.position + Vector2{-h, -h}),
                                    worldToPixels.apply(p.position + Vector2{h, -h}),
                                    worldToPixels.apply(p.position + Vector2{h, h}),
                                    worldToPixels.apply(p.position + Vector2{-h, h})};
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * left};
        batch.addQuad(nullptr, corners, c);
    }
}

} // namespace platform
