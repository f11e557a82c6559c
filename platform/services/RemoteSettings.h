// The remote-settings service: an update event and integer settings with defaults.
// No remote-settings backend is wired in; values are set by code or tests.
#pragma once

#include "platform/core/Event.h"

#include <map>
#include <string>

namespace platform {

class RemoteSettings {
public:
    Event<> onUpdated;
    int getInt(const std::string& key, int defaultValue) const {
        auto it = m_ints.find(key);
        return it == m_ints.end() ? defaultValue : it->second;
    }
    void setInt(const std::string& key, int value) { m_ints[key] = value; }

private:
    std::map<std::string, int> m_ints;
};

} // namespace platform
