/*
 * Carries a block from its first damage to its replacement by what the spawner lists. While
 * enabled it listens to its Damageable; the first event gives the feedback, starts the punch tween
 * and hands out the points at once. The tween's end then calls EndPunchScale, which switches the
 * block off and runs the spawner. The isTrigger flag is set on that first event and not cleared
 * here, so the sequence runs once.
 */
#include "gameplay/BlockDamageableEvent.h"

#include "gameplay/GameSounds.h"
#include "gameplay/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

void BlockDamageableEvent::start() {
    // Colours an effect the block already carries; one made at the break gets its colour in
    // makeDestroyFX.
    if (m_destroyFX && m_rendererColor) m_destroyFX->startColor = m_rendererColor->color;
}

// Each read of a reference locks it: the thousands of blocks of a level read each one once.
void BlockDamageableEvent::onEnable() {
    if (Damageable* damageable = m_damageable.get())
        damageable->onDamageOptimized.add(this, &BlockDamageableEvent::Event);
}

void BlockDamageableEvent::onDisable() {
    if (Damageable* damageable = m_damageable.get())
        damageable->onDamageOptimized.remove(this, &BlockDamageableEvent::Event);
}

namespace {
// The engine's break event, as its service.
struct Breaks {
    BlockDamageableEvent::BreakEvent onBreak;
};
} // namespace

BlockDamageableEvent::BreakEvent& BlockDamageableEvent::onBreakOptimized(platform::Engine& engine) {
    return platform::engineLocal<Breaks>(engine).onBreak;
}

void BlockDamageableEvent::Event(float damage) {
    if (isTrigger) return;
    // Set before any service or listener is called, so damage raised again from one of them finds
    // the block already broken.
    isTrigger = true;
    if (platform::Collider2D* collider = m_collider.get()) collider->setIsTrigger(false);
    if (const auto* vibration = engine().service<VibrationManager>())
        vibration->vibrate(VibrationManager::Force::Light);
    if (auto* sounds = engine().service<GameSounds>())
        sounds->playHit(GameSounds::Cue::Break, 0); // grouped with the hit that broke it
    // The callback holds a bare this, so it relies on the block still existing when the punch
    // ends.
    platform::punchScale(transform(), punchScale.punch, punchScale.duration, punchScale.vibrato,
                         punchScale.elasticity)
        ->onComplete([this] { EndPunchScale(); });
    // Truncated towards zero; a damage outside the integers' range counts as none.
    const float truncated = std::trunc(damage);
    // The upper bound is strict because 2147483647 becomes 2147483648 as a float, already out of
    // range; the lower limit converts exactly. NaN and the infinities fail isfinite.
    const bool representable = std::isfinite(truncated) &&
                               truncated >= static_cast<float>(std::numeric_limits<int32_t>::min()) &&
                               truncated < static_cast<float>(std::numeric_limits<int32_t>::max());
    // Multiplied in 64 bits and then clamped: damage 2.9 with value 3 scores 2 * 3 = 6, while
    // damage 2000000000 with value 2 gives 4000000000 and scores 2147483647.
    const int64_t scaled = representable ? static_cast<int64_t>(truncated) * value : 0;
    const auto points = static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                                                 std::numeric_limits<int32_t>::max()));
    if (BreakEvent& onBreak = onBreakOptimized(engine()); onBreak.hasListeners())
        onBreak.raise(*this, points);
    if (m_score) m_score->Add(points);
}

void BlockDamageableEvent::makeDestroyFX(Instantiate& spawner) {
    if (m_destroyFX) return;
    const TemplateInstanceList& cached = spawner.cachedSceneObjects;
    // An entry waits when it names a template but has no object yet; an entry with an object is
    // left alone.
    const auto waiting = [&](size_t i) { return cached[i].sceneTemplate && !cached[i].sceneObject; };
    size_t first = 0;
    while (first < cached.size() && !waiting(first))
        ++first;
    if (first == cached.size()) return;
    const platform::Template& effect = *cached[first].sceneTemplate;
    // A child of the block, which is off by now: it stays off until the spawner releases it.
    platform::SceneObject& fx = engine().instantiate(effect, transform().position(), 0, &sceneObject());
    m_destroyFX = fx.getComponent<platform::ParticleEmitter>();
    if (m_destroyFX && m_rendererColor) m_destroyFX->startColor = m_rendererColor->color;
    // Entries waiting for the same template share this one object. Those waiting for another
    // template stay without one. Nothing before first was waiting, so the walk starts there.
    for (size_t i = first; i < cached.size(); ++i)
        if (waiting(i) && cached[i].sceneTemplate == &effect)
            spawner.cachedSceneObjects.edit(i).sceneObject = &fx;
}

void BlockDamageableEvent::EndPunchScale() {
    // The order matters: the block goes off before the effect is made under it, and the effect is
    // entered in the cached list before that list is activated.
    sceneObject().setActive(false);
    if (Instantiate* spawner = m_instantiate.get()) {
        makeDestroyFX(*spawner);
        spawner->ActivateCachedList();
        spawner->InstantiateListSelfPosition();
    }
}

} // namespace Game
