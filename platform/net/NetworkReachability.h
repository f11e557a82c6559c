// Whether the device can reach any network: some interface other than loopback is up
// and running. Tests force an answer with setOverride().
#pragma once

#include <optional>

namespace platform {

class NetworkReachability {
public:
    // The override when one is set, otherwise the interfaces' state at this moment.
    bool isReachable() const;
    // std::nullopt goes back to asking the system.
    void setOverride(std::optional<bool> reachable) { m_override = reachable; }
    std::optional<bool> override() const { return m_override; }

    // Asks the system, ignoring any override.
    static bool systemReachable();

private:
    std::optional<bool> m_override;
};

} // namespace platform
