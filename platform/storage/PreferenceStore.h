// The device-local key-value preference store: integers, floats and strings under string keys,
// kept in one JSON file in the data directory. Each value keeps its type, so an integer key
// never reads back as a float or the other way round.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/WriteFailureLog.h"

namespace platform {

class PreferenceStore {
public:
    static constexpr const char* FileName = "preferences.json";

    // Loads `directory`/preferences.json if it exists. A damaged file (not JSON, too large, not a
    // regular file) is logged, kept aside as preferences.json.corrupt and the store starts empty.
    // A file that cannot be read for a reason that may pass (permission, I/O) is left alone and
    // this store never saves over it.
    explicit PreferenceStore(std::filesystem::path directory);

    bool hasKey(const std::string& key) const;
    // A missing key, or one stored with another type, reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file atomically when something changed since the last save or load. Returns
    // false when the write failed or is refused; the values stay in memory. A write that keeps
    // failing is logged as WriteFailureLog says.
    bool save();
    // True when the file could not be read and is kept from being replaced in this run.
    bool saveRefused() const { return m_saveRefused; }

    const std::filesystem::path& filePath() const { return m_filePath; }

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void set(const std::string& key, Value value);

    std::filesystem::path m_filePath;
    std::map<std::string, Value> m_values;
    bool m_changed = false;
    bool m_saveRefused = false;
    bool m_refusalLogged = false;
    WriteFailureLog m_writeFailures{"PreferenceStore - cannot save preferences"};
};

} // namespace platform
