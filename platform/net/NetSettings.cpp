// Loading of the network settings: authored file first, then environment overrides, both
// where the caller's schema says.
#include "platform/net/NetSettings.h"

#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

// Builds the settings in layers: the struct's defaults, then the "net" object of the JSON file,
// then the environment, so the last valid value wins. The caller's schema decides which keys and
// variables are looked at. Hosts and time-outs pass the same checks from either source, and a
// rejected one is logged and leaves the earlier value in place. Hosts end up in a map by schema
// name, from which host() reads them; makeUrl() turns an empty host into an empty URL.
constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 3600.0;

// The client counts whole milliseconds and reads 0 as "no time-out": anything below 1 ms
// would wait for ever.
bool validTimeout(double seconds) {
    // Both bounds are inclusive: 0.001 s is exactly 1 ms, and 3600 s is 3,600,000 ms, which still
    // fits an int.
    return std::isfinite(seconds) && seconds >= kMinTimeoutSeconds && seconds <= kMaxTimeoutSeconds;
}

// An empty key or variable in the schema means "not read from there", never "matches empty".
bool named(const std::string& expected, std::string_view actual) {
    return !expected.empty() && expected == actual;
}

// Stores one host; `origin` and `name` say where it came from for the log line.
void applyHost(NetSettings& settings, const NetSettingsSchema::Host& host, const std::string& value,
               std::string_view origin, std::string_view name) {
    // An empty value skips the check because it means "no server", so "" in the file clears a
    // host. The environment cannot do this: its empty values are dropped before they get here.
    if (!value.empty() && !NetSettings::isValidHost(value)) {
        Log::warning("NetSettings - ignoring " + std::string(name) + " from " + std::string(origin) + ": \"" +
                     value + "\" is not a host or host:port");
        return;
    }
    settings.setHost(host.name, value);
}

const NetSettingsSchema::Host* hostWithKey(const NetSettingsSchema& schema, std::string_view jsonKey) {
    // When two hosts share a key, the first in the schema wins. The result points into
    // schema.hosts, so it holds only while that vector is unchanged.
    for (const NetSettingsSchema::Host& host : schema.hosts)
        if (named(host.jsonKey, jsonKey)) return &host;
    return nullptr;
}

} // namespace

std::string NetSettings::host(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto found = m_hosts.find(name);
    return found == m_hosts.end() ? std::string() : found->second;
}

void NetSettings::setHost(std::string name, std::string value) {
    // Replaces an earlier value of the same name, which is how an environment host overrides the
    // file's. The format check is in applyHost, not here.
    m_hosts[std::move(name)] = std::move(value);
}

NetSettings NetSettings::load(const std::filesystem::path& file, const NetSettingsSchema& schema) {
    return load(file, schema, processEnvironment);
}

NetSettings NetSettings::load(const std::filesystem::path& file, const NetSettingsSchema& schema,
                              const EnvLookup& env) {
    NetSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warning("NetSettings - cannot read " + file.string() + "; using defaults");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        settings.applyDocument(schema, text.str(), file.string());
    }
    // Must follow applyDocument to override it, and runs even when the file could not be read.
    settings.applyEnvironment(schema, env);
    return settings;
}

bool NetSettings::applyDocument(const NetSettingsSchema& schema, std::string_view jsonText,
                                std::string_view origin) {
    const std::string where(origin);
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("NetSettings - " + where + " is not a JSON object; using defaults");
        return false;
    }
    auto net = doc.find("net");
    if (net == doc.end()) return true; // other sections only: nothing of ours is authored
    if (!net->is_object()) {
        Log::warning("NetSettings - \"net\" in " + where + " is not an object; using defaults");
        return false;
    }
    // Entries are judged one by one: a bad one is skipped and the rest still apply, so the result
    // is true even when some were ignored.
    for (auto it = net->begin(); it != net->end(); ++it) {
        const std::string& key = it.key();
        const NetSettingsSchema::Host* host = hostWithKey(schema, key);
        if (named(schema.timeoutKey, key)) {
            // The type test comes first because get<double>() throws on a string.
            if (!it->is_number() || !validTimeout(it->get<double>())) {
                Log::warning("NetSettings - ignoring net." + key + " in " + where +
                             ": expected seconds from 0.001 to 3600");
                continue;
            }
            requestTimeoutSeconds = it->get<double>();
        } else if (host || named(schema.caBundleKey, key)) {
            if (!it->is_string()) {
                Log::warning("NetSettings - ignoring net." + key + " in " + where + ": expected a string");
                continue;
            }
            if (host)
                applyHost(*this, *host, it->get<std::string>(), where, "net." + key);
            else
                caBundle = it->get<std::string>();
        } else {
            Log::warning("NetSettings - unknown setting \"net." + key + "\" in " + where);
        }
    }
    return true;
}

void NetSettings::applyEnvironment(const NetSettingsSchema& schema, const EnvLookup& env) {
    // Treats an unnamed, unset or empty variable alike, as "no override".
    auto lookup = [&env](const std::string& name) -> std::optional<std::string> {
        if (name.empty()) return std::nullopt;
        std::optional<std::string> value = env(name.c_str());
        if (!value || value->empty()) return std::nullopt;
        return value;
    };
    // Goes by host rather than by variable, so hosts sharing one variable all receive its value.
    for (const NetSettingsSchema::Host& host : schema.hosts)
        if (std::optional<std::string> value = lookup(host.envName))
            applyHost(*this, host, *value, "the environment", host.envName);
    if (std::optional<std::string> value = lookup(schema.caBundleEnv)) caBundle = *value;
    if (std::optional<std::string> value = lookup(schema.timeoutEnv)) {
        std::optional<double> seconds = parseDouble(*value);
        if (!seconds || !validTimeout(*seconds)) {
            Log::warning("NetSettings - ignoring " + schema.timeoutEnv + "=\"" + *value +
                         "\": expected seconds from 0.001 to 3600");
        } else {
            requestTimeoutSeconds = *seconds;
        }
    }
}

std::optional<std::string> NetSettings::processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from null, which getenv returns for an unset variable.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string NetSettings::makeUrl(std::string_view scheme, std::string_view host, std::string_view path) {
    if (host.empty()) return {};
    std::string url;
    // The 3 is for "://": "https", "example.com:8443" and "/v1" need 5 + 3 + 16 + 3 = 27
    // characters. The path is appended as given, so it brings its own leading slash.
    url.reserve(scheme.size() + 3 + host.size() + path.size());
    url.append(scheme).append("://").append(host).append(path);
    return url;
}

bool NetSettings::isValidHost(std::string_view host) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto validPort = [&](std::string_view port) {
        // At most five digits keeps std::stoi from overflowing: "99999" converts and then fails
        // the range test.
        if (port.empty() || port.size() > 5) return false;
        for (char c : port) {
            if (!isDigit(c)) return false;
        }
        int value = std::stoi(std::string(port));
        return value >= 1 && value <= 65535;
    };

    std::string_view name = host;
    std::string_view port;
    if (host.starts_with('[')) {
        size_t close = host.find(']');
        // A closing bracket at index 1 means "[]", an empty address.
        if (close == std::string_view::npos || close == 1) return false;
        // Checks characters only, not the address's structure. For "[::1]:80", close is 4, this
        // loop sees "::1" and the rest is ":80".
        for (char c : host.substr(1, close - 1)) {
            bool hex = isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex && c != ':' && c != '.') return false;
        }
        std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return true;
        return rest.front() == ':' && validPort(rest.substr(1));
    }
    // Splits at the first colon, so a bare "::1" leaves ":1" as its port and fails: IPv6 needs
    // brackets. "name:" fails too, on its empty port.
    size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        if (!validPort(port)) return false;
    }
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-') return false;
    // This whitelist is what keeps '/', '@', '?' and spaces out of the URL.
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !isDigit(c) && c != '.' && c != '-') return false;
    }
    return true;
}

} // namespace platform
