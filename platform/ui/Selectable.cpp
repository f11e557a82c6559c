/*
 * Keeps a control's pressed and interactable state and turns it into a tint. Pointer events and
 * setters leave the graphic alone; it changes when refreshTransition next runs, where disabled
 * wins over pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::setInteractable(bool interactable) {
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    // Otherwise a control disabled during a press would look pressed once enabled again.
    if (!interactable) m_pressed = false;
    onInteractableChanged(interactable);
}

bool Selectable::isInteractable() const {
    return m_interactable && CanvasGroup::stateAt(sceneObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_targetGraphic.get()) return g;
    return sceneObject().getComponent<Graphic>();
}

void Selectable::setColors(Color normal, Color pressed, Color disabled) {
    m_normalColor = normal;
    m_pressedColor = pressed;
    m_disabledColor = disabled;
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) m_pressed = true;
}

void Selectable::onPointerUp(const PointerEventData&) {
    // Unlike the press, the release is accepted even when a group has blocked interaction
    // meanwhile, so the pressed state cannot stick.
    m_pressed = false;
}

void Selectable::onDisable() {
    m_pressed = false;
}

void Selectable::refreshTransition(bool groupsAllowInteraction) {
    if (m_transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    // The caller supplies the groups' state, so only the control's own flag is read here.
    if (!m_interactable || !groupsAllowInteraction)
        graphic->setTint(m_disabledColor);
    else if (m_pressed)
        graphic->setTint(m_pressedColor);
    else
        graphic->setTint(m_normalColor);
}

} // namespace platform
