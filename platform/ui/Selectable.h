// The base of controls (buttons, sliders): an interactable flag, combined with the canvas
// groups above, and a colour tint of a target graphic for the normal, pressed and
// disabled looks.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable);
    // Interactable itself and inside groups that all allow interaction.
    bool isInteractable() const;
    bool isPressed() const { return m_pressed; }

    // The graphic the tint applies to; by default the first graphic on this object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    Transition transition() const { return m_transition; }
    void setTransition(Transition transition) { m_transition = transition; }
    void setColors(Color normal, Color pressed, Color disabled);

    void onPointerDown(const PointerEventData& eventData) override;
    void onPointerUp(const PointerEventData& eventData) override;

    // Applies the tint for the current state; the UISystem calls it before drawing.
    void refreshTransition(bool groupsAllowInteraction);

protected:
    Selectable() = default;
    void onDisable() override;
    virtual void onInteractableChanged(bool) {}

private:
    bool m_interactable = true;
    bool m_pressed = false;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    Color m_normalColor = Color::white();
    Color m_pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color m_disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

} // namespace platform
