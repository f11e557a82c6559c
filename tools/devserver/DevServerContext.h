// State shared by every route of corvel-devserver: the options, the stop signal that ends
// deliberate delays (hang and slow faults) at shutdown, the request log and the fault budget.
#pragma once

#include "DevServerOptions.h"
#include "RequestLog.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace devserver {

class DevServerContext {
public:
    explicit DevServerContext(DevServerOptions options) : m_options(std::move(options)) {}

    const DevServerOptions& options() const { return m_options; }

    // Sleeps up to `seconds`; returns false when cut short by requestStop().
    bool sleepFor(double seconds);
    void requestStop();
    bool stopping() const;

    // The port the HTTP listener took (0 without one): where the insecure-redirect fault points.
    void setHttpPort(int port) { m_httpPort = port; }
    int httpPort() const { return m_httpPort; }

    RequestLog& requests() { return m_requests; }
    // True while the fault may still apply: always without --fault-count, else that many times.
    bool takeFault();

private:
    DevServerOptions m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    RequestLog m_requests;
    std::atomic<int> m_faultsGiven{0};
    std::atomic<int> m_httpPort{0};
};

} // namespace devserver
