// The scene's interface sounds: the click every PushButton plays, and the popups' opening and
// closing. Each is a callback that whoever wires audio sets (this layer knows no game sounds);
// clicks are counted, and the close callback learns whether any popup is still open.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>

namespace Game::UI {

class UISounds : public platform::Component {
public:
    static inline UISounds* singleton = nullptr;

    std::function<void()> m_clickSound; // plays the click sound source
    std::function<void()> m_popupOpened;
    std::function<void(bool anyStillOpen)> m_popupClosed;

    UISounds() = default;

    // Plays the click when the scene has a UISounds.
    static void PlayClickSound();
    int clickCount() const { return m_clickCount; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void playClick();
    int m_clickCount = 0;
    int m_openPopups = 0;
    platform::Subscription m_openedSubscription;
    platform::Subscription m_closedSubscription;
};

} // namespace Game::UI
