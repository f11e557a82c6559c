// Downloads the remote-data document once per run and applies it; raises
// onDataLoaded when the request has been handled, on success and on every failure.
#pragma once

#include "data/ListenerList.h"
#include "platform/core/Component.h"

namespace Game {

class TarnwickRemoteData : public platform::Component {
public:
    ListenerList onDataLoaded;

    // Until the network client is wired in, no document is fetched and the loader
    // reports at once, as after a failed request with no cache.
    void RetrieveData();
};

} // namespace Game
