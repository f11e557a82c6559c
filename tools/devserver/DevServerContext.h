// State shared by every route of corvel-devserver: the options and the stop signal that
// ends deliberate delays (hang and slow faults) at shutdown.
#pragma once

#include "DevServerOptions.h"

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

private:
    DevServerOptions m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
};

} // namespace devserver
