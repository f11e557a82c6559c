// Which popups of an engine are open now, followed through the popups' events from the moment
// it starts following: what must never show through a popup (a hint over the field) steps
// aside while any is open.
#pragma once

#include "platform/core/Event.h"

namespace platform {
class Engine;
}

#include <functional>
#include <set>

namespace Game::UI {

class AUIPopup;

class OpenPopups {
public:
    // `onChange` runs after each popup opens or closes, once following.
    explicit OpenPopups(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}
    // Follows the engine's popups (its owner is made).
    void follow(platform::Engine& engine);
    OpenPopups(const OpenPopups&) = delete;
    OpenPopups& operator=(const OpenPopups&) = delete;

    bool any() const { return !m_open.empty(); }
    // Stops following (its owner goes).
    void stop();

private:
    std::set<const AUIPopup*> m_open;
    std::function<void()> m_onChange;
    platform::Subscription m_opened;
    platform::Subscription m_closed;
};

} // namespace Game::UI
