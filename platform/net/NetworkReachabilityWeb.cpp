// Reachability in the browser: navigator.onLine, the browser's own view of its network.
#include "platform/net/NetworkReachability.h"

#include <emscripten.h>

namespace platform {

namespace {

// clang-format off
EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

} // namespace

bool NetworkReachability::isReachable() const {
    return m_override ? *m_override : systemReachable();
}

bool NetworkReachability::systemReachable() {
    return browserOnline() != 0;
}

} // namespace platform
