/*
 * Animates a fixed set of child images as rising, fading sparks. The children and their resting
 * positions are collected once in awake, Play gives each spark an age, and update derives position
 * and alpha from that age alone. Nothing is created or destroyed while it runs: a finished spark
 * either starts over or is deactivated, depending on whether the emitter is still playing.
 */
#include "ui/framework/UIParticleEmitter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Game::UI {

void UIParticleEmitter::awake() {
    for (platform::Transform* child : transform().children())
        if (auto* image = child->sceneObject().getComponent<platform::Image>()) {
            Spark spark;
            spark.image = image;
            spark.start = platform::RectTransform::of(child->sceneObject()).anchoredPosition();
            m_sparks.push_back(spark);
        }
}

void UIParticleEmitter::Play() {
    m_playing = true;
    // Spread the phases, out of step with the sparks' order, so they do not rise as one row.
    const size_t count = m_sparks.size();
    // With 8 sparks and a lifetime of 1.6 the ages are 0, 1.0, 0.4, 1.4, 0.8, 0.2, 1.2 and 0.6.
    // Without sparks the loop body, and so the division by count, is not reached.
    for (size_t i = 0; i < count; ++i)
        place(m_sparks[i], lifetime * static_cast<float>((i * 5) % count) / static_cast<float>(count));
}

void UIParticleEmitter::Stop() {
    m_playing = false;
}

int UIParticleEmitter::aliveCount() const {
    int n = 0;
    for (const Spark& s : m_sparks)
        n += s.alive ? 1 : 0;
    return n;
}

void UIParticleEmitter::place(Spark& spark, float age) {
    spark.age = age;
    spark.alive = true;
    if (platform::Image* image = spark.image.get()) image->sceneObject().setActive(true);
}

void UIParticleEmitter::update() {
    // Unscaled time keeps the sparks moving while game time is stopped.
    const float dt = engine().time().unscaledDeltaTime;
    for (size_t i = 0; i < m_sparks.size(); ++i) {
        Spark& spark = m_sparks[i];
        platform::Image* image = spark.image.get();
        if (!spark.alive || !image) continue;
        spark.age += dt;
        if (spark.age >= lifetime) {
            if (m_playing) {
                // Carrying the excess over keeps the phases apart: an age of 1.62 becomes 0.02,
                // not 0.
                spark.age -= lifetime;
            } else {
                spark.alive = false;
                image->sceneObject().setActive(false);
                continue;
            }
        }
        // At age 0.4 of 1.6, t is 0.25: the spark is 65 of 260 units up, with alpha 0.75.
        const float t = spark.age / lifetime;
        // A slight sideways sway, different for each spark.
        const float sway = 18.0f * std::sin(t * 6.28318f + static_cast<float>(i));
        platform::RectTransform::of(image->sceneObject())
            .setAnchoredPosition({spark.start.x + sway, spark.start.y + rise * t});
        image->setAlpha(1.0f - t);
    }
}

} // namespace Game::UI
