// Reachability from the interface list (getifaddrs): no link, no network.
#include "platform/net/NetworkReachability.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <string>

namespace platform {

bool NetworkReachability::isReachable() const {
    return m_override ? *m_override : systemReachable();
}

bool NetworkReachability::systemReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // A failed query leaves no interface list, so nothing has to be freed on this path and the
        // device counts as offline.
        Log::warning(std::string("NetworkReachability - getifaddrs failed: ") + std::strerror(errno));
        return false;
    }
    bool reachable = false;
    // The walk stops at the first interface that qualifies, as one is enough.
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // Loopback is normally up and running even with no link, so it must not count.
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

} // namespace platform
