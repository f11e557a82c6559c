// The scene's interface sounds: the click every PushButton plays, and the popups' opening and
// closing. Each is a callback that whoever wires audio sets (this layer knows no game sounds);
// clicks are counted, and the close callback learns whether any popup is still open. One per
// scene, the live instance of its engine.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>

namespace Game::UI {

class UISounds : public platform::Component {
public:
    // The engine's live instance, or null.
    static UISounds* of(const platform::Engine& engine);
    // The current engine's live instance, or null.
    static UISounds* singleton();

    std::function<void()> m_clickSound; // plays the click sound source
    std::function<void()> m_popupOpened;
    std::function<void(bool anyStillOpen)> m_popupClosed;

    UISounds() = default;

    // Plays the click when the current engine's scene has a UISounds.
    static void PlayClickSound();
    void playClick();
    int clickCount() const { return m_clickCount; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int m_clickCount = 0;
    int m_openPopups = 0;
    platform::Subscription m_openedSubscription;
    platform::Subscription m_closedSubscription;
};

} // namespace Game::UI
