// A shared parameterless signal (the flipper press and release): listeners add and
// remove themselves on Event directly; Raise calls them in subscription order.
#pragma once

#include "platform/core/Event.h"

namespace Game {

class ActionEvent {
public:
    ActionEvent() = default;
    ActionEvent(const ActionEvent&) = delete;
    ActionEvent& operator=(const ActionEvent&) = delete;

    platform::Event<> Event;

    void Raise() {
        if (Event.hasListeners()) Event.raise();
    }
};

} // namespace Game
