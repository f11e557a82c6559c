// The application object's reachability watch.
#include "app/ApplicationManager.h"

namespace Game {

// Never finishes: it compares the state at once and then every second, so a drop that recovers
// between two checks raises no event.
platform::Routine ApplicationManager::CheckNetworkReachability() {
    const double oneSecond = 1.0;
    for (;;) {
        if (lastNetworkReachable != networkReachable()) {
            lastNetworkReachable = networkReachable();
            if (onNetworkReachabilityChange.hasListeners())
                onNetworkReachabilityChange.raise(networkReachable());
        }
        co_await platform::waitSeconds(oneSecond);
    }
}

} // namespace Game
