// The configuration cache in the engine's preference store.
#include "crosspromo/src/TevCache.h"

#include "crosspromo/TevLogs.h"

#include "platform/storage/PreferenceStore.h"

namespace TevKit {

// Passes one MyConfig through a single preference key, with WriteMyConfig on the way out and
// ReadMyConfig on the way in. A null store, a missing key and empty text all give an empty record
// without a log line, so a caller cannot tell them apart by the result.
MyConfig TevCache::LoadPreviousConfig() {
    platform::PreferenceStore* preferences = m_preferences;
    if (!preferences || !preferences->hasKey(CacheKey)) return {};
    std::string text = preferences->getString(CacheKey);
    if (text.empty()) return {};
    std::string error;
    std::optional<MyConfig> config = ReadMyConfig(text, &error);
    if (config) return *config;
    TevLogs::LogError("TevCache - the stored configuration cannot be read (" + error + "); removing it");
    Clear();
    return {};
}

void TevCache::WriteCurrentConfig(const MyConfig& config) {
    platform::PreferenceStore* preferences = m_preferences;
    if (!preferences) {
        TevLogs::LogError("TevCache - no preference store; the configuration is not cached");
        return;
    }
    preferences->setString(CacheKey, WriteMyConfig(config));
    preferences->save();
}

void TevCache::Clear() {
    // Without the stored key there is nothing to delete, so the save is skipped too.
    if (platform::PreferenceStore* preferences = m_preferences;
        preferences && preferences->hasKey(CacheKey)) {
        preferences->deleteKey(CacheKey);
        preferences->save();
    }
}

} // namespace TevKit
