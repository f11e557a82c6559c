// Internal to the cross-promotion kit: keeps the last configuration record the server sent
// as JSON text under the preference key "tevnatives", so the next run can offer placements
// before the server answers. Holds no state of its own beyond the store it writes to.
#pragma once

#include "crosspromo/src/ConfigBody.h"

namespace platform {
class PreferenceStore;
}

namespace TevKit {

class TevCache {
public:
    static constexpr const char* CacheKey = "tevnatives";

    // The engine's preference store; without one nothing is read and nothing is kept.
    explicit TevCache(platform::PreferenceStore* preferences) : m_preferences(preferences) {}

    // The stored record; an empty one when nothing is stored. A stored text that cannot be
    // read is logged and removed, so one damaged cache cannot fail every later start.
    MyConfig LoadPreviousConfig();
    // Stores the record and saves the preference store at once.
    void WriteCurrentConfig(const MyConfig& config);
    // Removes the stored record (a record that reads but does not parse).
    void Clear();

private:
    platform::PreferenceStore* m_preferences;
};

} // namespace TevKit
