/*
 * Folds group settings from the root down to an object: alphas multiply, and each flag stays true
 * only while every group agrees.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {

void CanvasGroup::setAlpha(float alpha) {
    m_alpha = math::clamp01(alpha);
}

CanvasGroup::State CanvasGroup::combine(const State& parent, const SceneObject& object) {
    State state = parent;
    for (const auto& component : object.components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->enabled()) continue;
        // The reset comes before this group's own settings, which still count: under a parent
        // alpha of 0.5, its 0.8 gives 0.8, not 0.4.
        if (group->m_ignoreParentGroups) state = State{};
        state.alpha *= group->m_alpha;
        state.interactable = state.interactable && group->m_interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->m_blocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::stateAt(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        chain.push_back(&t->sceneObject());
    // The chain was gathered upwards, so it is read backwards: combine needs the parent's state
    // first.
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state = combine(state, **it);
    return state;
}

} // namespace platform
