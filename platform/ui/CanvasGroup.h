// Settings shared by an element and everything under it: an alpha that multiplies the
// children's, whether their controls are interactable, and whether they catch pointers.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class SceneObject;

class CanvasGroup : public Component {
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    CanvasGroup() = default;

    float alpha() const { return m_alpha; }
    void setAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }
    // False: pointers pass through this group's elements to whatever lies below.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    // True: the groups above this one have no effect on it or its children.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // The parent's state changed by the enabled groups on this object.
    static State combine(const State& parent, const SceneObject& object);
    // The combined state of every group from the root down to this object.
    static State stateAt(const SceneObject& object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace platform
