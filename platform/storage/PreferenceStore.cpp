// JSON layout: {"<key>": {"int": 1}, "<key>": {"float": 0.25}, "<key>": {"string": "x"}}.
// Floats that JSON cannot hold (infinities, NaN) are written as the strings "inf", "-inf", "nan".
#include "platform/storage/PreferenceStore.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/CheckedNumber.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {

using nlohmann::json;

// 16 MiB, or 16777216 bytes. A larger file is not loaded; load() sets it aside like a damaged one.
constexpr std::size_t MaxFileBytes = 16u << 20;

// Widening to double is exact, so a finite value survives the round trip: 0.1f is written as
// 0.10000000149011612 and reads back as the same float.
json floatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);
}

// The inverse of floatToJson(). Any string but its three special ones gives nothing, and load()
// then drops the entry.
std::optional<float> floatFromJson(const json& node) {
    if (node.is_number()) return checkedNumber<float>(node);
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int> intFromJson(const json& node) {
    // A number written with a fraction, such as 1.0, is a float to the JSON library and is refused
    // rather than rounded.
    if (!node.is_number_integer()) return std::nullopt;
    return checkedNumber<int>(node);
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory)
    : m_filePath(std::move(directory) / FileName) {
    load();
}

void PreferenceStore::load() {
    std::error_code ec;
    // Looks at the entry itself, so a dangling link counts as present. It then reaches readFile(),
    // which refuses it, and is moved aside instead of being taken for a first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_filePath, ec))) return;

    std::string error;
    ReadFailure failure = ReadFailure::None;
    auto bytes = readFile(m_filePath, MaxFileBytes, &error, &failure);
    // The file vanished between the check and the read, which is the same as having none.
    if (!bytes && failure == ReadFailure::Missing) return;
    if (!bytes && failure == ReadFailure::Unreadable) {
        // The device key, sound settings and A/B-test group may be whole behind a passing
        // fault: replacing them with defaults would lose them for good.
        m_saveRefused = true;
        Log::error("PreferenceStore - cannot read " + m_filePath.string() + " (" + error +
                   "); left it alone, starting with empty preferences and not saving over it in this run");
        return;
    }
    json document;
    if (bytes) {
        // Without exceptions, a syntax error gives a discarded value that is not an object. Bad
        // syntax, a valid document such as [1], and a file refused as too large or not regular
        // therefore all meet in the branch below.
        document = json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
        if (!document.is_object()) error = "not a JSON object";
    }
    if (!document.is_object()) {
        // Keep the damaged file for inspection: the next save would otherwise overwrite it.
        std::filesystem::path aside = m_filePath;
        aside += ".corrupt";
        // Renaming frees the path, so a later save() can write a fresh file there. A copy kept
        // earlier under the same name is replaced.
        std::filesystem::rename(m_filePath, aside, ec);
        if (ec) m_saveRefused = true; // still there: never replaced unseen
        Log::error("PreferenceStore - " + m_filePath.string() + " is damaged (" + error +
                   "); starting with empty preferences" +
                   (ec ? " and not saving over it in this run (could not keep a copy: " + ec.message() + ")"
                       : ", the old file is kept as " + aside.string()));
        return;
    }

    // Entries are judged one by one, so a malformed one does not cost the others.
    for (const auto& [key, entry] : document.items()) {
        std::optional<Value> value;
        // Exactly one type is allowed: {"int": 1, "float": 2} is ambiguous and is ignored with a
        // warning.
        if (entry.is_object() && entry.size() == 1) {
            if (auto asInt = entry.find("int"); asInt != entry.end()) {
                if (auto v = intFromJson(*asInt)) value = *v;
            } else if (auto asFloat = entry.find("float"); asFloat != entry.end()) {
                if (auto v = floatFromJson(*asFloat)) value = *v;
            } else if (auto asString = entry.find("string"); asString != entry.end()) {
                if (asString->is_string()) value = asString->get<std::string>();
            }
        }
        if (value)
            m_values[key] = std::move(*value);
        else
            Log::warning("PreferenceStore - ignoring malformed entry \"" + key + "\" in " +
                         m_filePath.string());
    }
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

// A value stored under another type gives the default, without conversion: after
// setFloat("volume", 1.0f), getInt("volume", 5) returns 5. The other getters behave alike.
int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void PreferenceStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void PreferenceStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

// Marks the store as changed only when the value differs, so repeating a set causes no file write.
// The type is compared first, because std::get throws on the wrong one; replacing int 1 with float
// 1.0 is a change. Bitwise comparison also makes 0.0 and -0.0 different.
void PreferenceStore::set(const std::string& key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        // Compare bitwise for floats so that storing NaN again does not count as a change forever.
        bool same =
            it->second.index() == value.index() &&
            (std::holds_alternative<float>(value)
                 ? std::memcmp(&std::get<float>(it->second), &std::get<float>(value), sizeof(float)) == 0
                 : it->second == value);
        if (same) return;
    }
    m_values[key] = std::move(value);
    m_changed = true;
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (m_values.erase(key) != 0) m_changed = true;
}

void PreferenceStore::deleteAll() {
    // Must be tested before clearing; emptying an already empty store is no change.
    if (!m_values.empty()) m_changed = true;
    m_values.clear();
}

// Writes the whole store, not just the changed keys. Returns true when there is nothing to write.
// After a failed write the change mark stays, so the next call tries again.
bool PreferenceStore::save() {
    if (!m_changed) return true;
    // load() could neither read the existing file nor move it aside, so it must not be
    // overwritten. Changes stay in memory, and the refusal is logged once rather than at each
    // save.
    if (m_saveRefused) {
        if (!m_refusalLogged)
            Log::error("PreferenceStore - not saving: the preferences could not be read in this run");
        m_refusalLogged = true;
        return false;
    }
    // Starts as an object so that an empty store is written as {}; a default json value would be
    // written as null, which load() treats as damage.
    json document = json::object();
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value))
            document[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            document[key] = {{"float", floatToJson(*f)}};
        else
            document[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string error;
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
    if (!writeFileAtomically(m_filePath, document.dump(1, '\t', false, json::error_handler_t::replace),
                             &error)) {
        m_writeFailures.failed(error);
        return false;
    }
    m_writeFailures.succeeded();
    // Cleared only once the new file is in place.
    m_changed = false;
    return true;
}

} // namespace platform
