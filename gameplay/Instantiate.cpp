/*
 * Walks a list in order and puts each entry through its own random draw; the numbers come from the
 * engine's generator, so a list's order decides which entry gets which number.
 */
#include "gameplay/Instantiate.h"

#include "gameplay/GameSounds.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <random>

namespace Game {

bool Instantiate::draw(const TemplateInstance& entry) {
    // Both ends included: a chance of 0 still acts on a draw of exactly 0.
    std::uniform_real_distribution<float> range(0.0f, std::nextafter(100.0f, 200.0f));
    const float r = range(engine().random());
    // With a chance of 25, a draw of 25 passes and 25.1 does not; a negative chance never passes.
    return r <= entry.chance();
}

void Instantiate::InstantiateListSelfPosition() {
    const platform::Vector3 origin = transform().position();
    for (const TemplateInstance& entry : templates) {
        if (!entry.sceneTemplate) return;
        if (!draw(entry)) continue;
        engine().instantiate(*entry.sceneTemplate, origin + entry.offset, 0, nullptr);
        // The templates a block spawns are its extra balls.
        if (auto* sounds = engine().service<GameSounds>()) sounds->play(GameSounds::Cue::ExtraBall);
    }
}

void Instantiate::ActivateCachedList() {
    const platform::Vector3 origin = transform().position();
    for (const TemplateInstance& entry : cachedSceneObjects) {
        platform::SceneObject* object = entry.sceneObject.get();
        if (!object) return;
        if (!draw(entry)) continue;
        // Detached and placed before it is switched on, so it becomes active already at the
        // spawner; entry.offset plays no part here.
        object->transform().setParent(nullptr, true);
        object->transform().setPosition(origin);
        object->setActive(true);
    }
}

} // namespace Game
