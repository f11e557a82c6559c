#include "remote/TarnwickRemoteData.h"

#include "platform/core/Log.h"

namespace Game {

void TarnwickRemoteData::RetrieveData() {
    platform::Log::info("TarnwickRemoteData - no remote-data server configured; using defaults");
    onDataLoaded.raise();
}

} // namespace Game
