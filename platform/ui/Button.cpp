/*
 * Raises onClick for clicks while the button is active, enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::onPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.raise();
}

} // namespace platform
