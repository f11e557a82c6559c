// The device-local key-value preference store: integers, floats and strings under string keys,
// kept in one JSON file in the data directory. Each value keeps its type, so an integer key
// never reads back as a float or the other way round.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace platform {

class PreferenceStore {
public:
    static constexpr const char* FileName = "preferences.json";

    // Loads `directory`/preferences.json if it exists. A corrupt file is logged, kept aside as
    // preferences.json.corrupt and the store starts empty.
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
    // false (and logs an error) when the write failed; the values stay in memory.
    bool save();

    const std::filesystem::path& filePath() const { return m_filePath; }

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void set(const std::string& key, Value value);

    std::filesystem::path m_filePath;
    std::map<std::string, Value> m_values;
    bool m_changed = false;
};

} // namespace platform
