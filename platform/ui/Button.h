// A clickable control: onClick is raised when a press is released over the same button
// while it is active and interactable.
#pragma once

#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    void onPointerClick(const PointerEventData& eventData) override;
};

} // namespace platform
