// The application object's clock: launch and resume checks against the time-stamp
// server, and the quit time that offline time is measured from.
#include "app/ApplicationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Game {

uint32_t ApplicationManager::utcTime() {
    return utcLaunchTime + static_cast<uint32_t>(platform::Engine::current().time().realtimeSinceStartup);
}

// The time-stamp request arrives with the network client; until then a check ends
// as a failed request does.
platform::Routine ApplicationManager::CheckAppLaunchTimes() {
    platform::Log::info("ApplicationManager - launch check: no time-stamp server configured");
    utcInitialized = false;
    co_return;
}

platform::Routine ApplicationManager::CheckAppFocusTimes() { co_return; }

void ApplicationManager::SetupOffineEarningValues() {}

} // namespace Game
