// Interruptible delays for the devserver's fault modes.
#include "DevServerContext.h"

#include <chrono>

namespace devserver {

// Delays wait on a condition variable that requestStop() signals, so a stop wakes sleepers early;
// the fault budget is an atomic counter outside that mutex.
bool DevServerContext::sleepFor(double seconds) {
    std::unique_lock lock(m_mutex);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    return !m_stopped.wait_until(lock, deadline, [this] { return m_stopping; });
}

void DevServerContext::requestStop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
}

bool DevServerContext::stopping() const {
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

bool DevServerContext::takeFault() {
    if (!m_options.faultCount) return true;
    // fetch_add returns the count before this call: with a limit of 2, the third call sees 2 and
    // gets false.
    return m_faultsGiven.fetch_add(1) < *m_options.faultCount;
}

} // namespace devserver
