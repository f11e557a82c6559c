// The application object's reachability watch.
#include "app/ApplicationManager.h"

namespace Game {

// Asks once a second and raises the event only when the answer differs from the stored one, so
// listeners hear of changes, never of a steady state.
platform::Routine ApplicationManager::CheckNetworkReachability() {
    const double oneSecond = 1.0;
    for (;;) {
        if (lastNetworkReachable != reachable(engine())) {
            lastNetworkReachable = reachable(engine());
            if (onNetworkReachabilityChange.hasListeners())
                onNetworkReachabilityChange.raise(reachable(engine()));
        }
        co_await platform::waitSeconds(oneSecond);
    }
}

} // namespace Game
