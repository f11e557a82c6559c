// Tweens made by a callback during the pass wait for the next frame; the list is
// compacted once the pass is over.
#include "platform/tween/TweenSystem.h"

#include "platform/tween/Tween.h"

#include <algorithm>

namespace platform {

TweenSystem::TweenSystem(Engine& engine) : m_engine(engine) {}

TweenSystem& TweenSystem::of(Engine& engine) {
    if (auto* system = engine.system<TweenSystem>()) return *system;
    return engine.addSystem<TweenSystem>(engine);
}

void TweenSystem::add(std::shared_ptr<Tween> tween) {
    if (tween) m_tweens.push_back(std::move(tween));
}

void TweenSystem::step(float scaledDelta, float unscaledDelta) {
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = m_tweens[i]; // a callback may kill every tween
        tween->step(scaledDelta, unscaledDelta);
    }
    std::erase_if(m_tweens,
                  [](const std::shared_ptr<Tween>& t) { return !t->isActive() || t->m_inSequence; });
}

void TweenSystem::afterUpdate() {
    const Time& time = m_engine.time();
    step(time.deltaTime, time.unscaledDeltaTime);
}

int TweenSystem::kill(Object& target, bool complete) {
    std::vector<std::shared_ptr<Tween>> bound;
    for (auto& t : m_tweens)
        if (t->isActive() && !t->m_inSequence && t->target() == &target) bound.push_back(t);
    for (auto& t : bound)
        t->kill(complete);
    return static_cast<int>(bound.size());
}

void TweenSystem::killAll() {
    std::vector<std::shared_ptr<Tween>> all = m_tweens;
    for (auto& t : all)
        t->kill(); // the next pass lets go of them
}

int TweenSystem::liveCount() const {
    return static_cast<int>(
        std::count_if(m_tweens.begin(), m_tweens.end(),
                      [](const std::shared_ptr<Tween>& t) { return t->isActive() && !t->m_inSequence; }));
}

} // namespace platform
