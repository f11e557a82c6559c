/*
 * Wires the pad's per-finger callbacks to the two signals once at start; either signal may be
 * missing without stopping the other.
 */
#include "input/OptimizedShotAreaEvent.h"

#include "platform/core/Log.h"

namespace Game {

void OptimizedShotAreaEvent::start() {
    MobileJoyPad::ShotArea* area = m_shotArea.get();
    if (!area) {
        platform::Log::warning("OptimizedShotAreaEvent - no shot area to listen to on " + name());
        return;
    }
    // The callback holds its own shared copy of the signal: it stays alive while subscribed, and a
    // signal set after start is not picked up.
    if (m_onPress)
        m_pressSubscription =
            area->onOptimizedFingerDown.subscribe([signal = m_onPress] { signal->Raise(); });
    else
        platform::Log::warning("OptimizedShotAreaEvent - no press signal on " + name());
    if (m_onRelease)
        m_releaseSubscription =
            area->onOptimizedFingerUp.subscribe([signal = m_onRelease] { signal->Raise(); });
    else
        platform::Log::warning("OptimizedShotAreaEvent - no release signal on " + name());
}

// Ends the forwarding together with the component.
void OptimizedShotAreaEvent::onDestroy() {
    m_pressSubscription.reset();
    m_releaseSubscription.reset();
}

} // namespace Game
