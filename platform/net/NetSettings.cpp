// Loading of the network settings: authored file first, then environment overrides.
#include "platform/net/NetSettings.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 3600.0;

enum class Field { TimestampHost, RemoteDataHost, CrossPromoHost, CaBundle, Timeout };

struct FieldName {
    Field field;
    const char* jsonKey;
    const char* envName;
};

constexpr FieldName kFields[] = {
    {Field::TimestampHost, "timestampHost", "CORVEL_TIMESTAMP_HOST"},
    {Field::RemoteDataHost, "remoteDataHost", "CORVEL_REMOTE_DATA_HOST"},
    {Field::CrossPromoHost, "crossPromoHost", "CORVEL_CROSSPROMO_HOST"},
    {Field::CaBundle, "caBundle", "CORVEL_CA_BUNDLE"},
    {Field::Timeout, "requestTimeoutSeconds", "CORVEL_REQUEST_TIMEOUT"},
};

std::string* hostField(NetSettings& settings, Field field) {
    switch (field) {
    case Field::TimestampHost:
        return &settings.timestampHost;
    case Field::RemoteDataHost:
        return &settings.remoteDataHost;
    case Field::CrossPromoHost:
        return &settings.crossPromoHost;
    default:
        return nullptr;
    }
}

// The client counts whole milliseconds and reads 0 as "no time-out": anything below 1 ms
// would wait for ever.
bool validTimeout(double seconds) {
    return std::isfinite(seconds) && seconds >= kMinTimeoutSeconds && seconds <= kMaxTimeoutSeconds;
}

std::optional<double> parseSeconds(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Stores one textual value; `origin` names where it came from for the log line.
void applyText(NetSettings& settings, Field field, const std::string& value, std::string_view origin,
               std::string_view name) {
    if (std::string* host = hostField(settings, field)) {
        if (!value.empty() && !NetSettings::isValidHost(value)) {
            Log::warning("NetSettings: ignoring " + std::string(name) + " from " + std::string(origin) +
                         ": \"" + value + "\" is not a host or host:port");
            return;
        }
        *host = value;
    } else if (field == Field::CaBundle) {
        settings.caBundle = value;
    }
}

} // namespace

NetSettings NetSettings::load(const std::filesystem::path& file) {
    return load(file, processEnvironment);
}

NetSettings NetSettings::load(const std::filesystem::path& file, const EnvLookup& env) {
    NetSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warning("NetSettings: cannot read " + file.string() + "; using defaults");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        settings.applyDocument(text.str(), file.string());
    }
    settings.applyEnvironment(env);
    return settings;
}

bool NetSettings::applyDocument(std::string_view jsonText, std::string_view origin) {
    const std::string where(origin);
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("NetSettings: " + where + " is not a JSON object; using defaults");
        return false;
    }
    auto net = doc.find("net");
    if (net == doc.end()) return true; // other sections only: nothing of ours is authored
    if (!net->is_object()) {
        Log::warning("NetSettings: \"net\" in " + where + " is not an object; using defaults");
        return false;
    }
    for (auto it = net->begin(); it != net->end(); ++it) {
        const FieldName* known = nullptr;
        for (const FieldName& candidate : kFields) {
            if (it.key() == candidate.jsonKey) known = &candidate;
        }
        if (!known) {
            Log::warning("NetSettings: unknown setting \"net." + it.key() + "\" in " + where);
            continue;
        }
        if (known->field == Field::Timeout) {
            if (!it->is_number() || !validTimeout(it->get<double>())) {
                Log::warning("NetSettings: ignoring net." + it.key() + " in " + where +
                             ": expected seconds from 0.001 to 3600");
                continue;
            }
            requestTimeoutSeconds = it->get<double>();
        } else {
            if (!it->is_string()) {
                Log::warning("NetSettings: ignoring net." + it.key() + " in " + where +
                             ": expected a string");
                continue;
            }
            applyText(*this, known->field, it->get<std::string>(), where, "net." + it.key());
        }
    }
    return true;
}

void NetSettings::applyEnvironment(const EnvLookup& env) {
    for (const FieldName& entry : kFields) {
        std::optional<std::string> value = env(entry.envName);
        if (!value || value->empty()) continue;
        if (entry.field == Field::Timeout) {
            std::optional<double> seconds = parseSeconds(*value);
            if (!seconds || !validTimeout(*seconds)) {
                Log::warning(std::string("NetSettings: ignoring ") + entry.envName + "=\"" + *value +
                             "\": expected seconds from 0.001 to 3600");
                continue;
            }
            requestTimeoutSeconds = *seconds;
        } else {
            applyText(*this, entry.field, *value, "the environment", entry.envName);
        }
    }
}

std::optional<std::string> NetSettings::processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string NetSettings::makeUrl(std::string_view scheme, std::string_view host, std::string_view path) {
    if (host.empty()) return {};
    std::string url;
    url.reserve(scheme.size() + 3 + host.size() + path.size());
    url.append(scheme).append("://").append(host).append(path);
    return url;
}

bool NetSettings::isValidHost(std::string_view host) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto validPort = [&](std::string_view port) {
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
        if (close == std::string_view::npos || close == 1) return false;
        for (char c : host.substr(1, close - 1)) {
            bool hex = isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex && c != ':' && c != '.') return false;
        }
        std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return true;
        return rest.front() == ':' && validPort(rest.substr(1));
    }
    size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        if (!validPort(port)) return false;
    }
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-') return false;
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !isDigit(c) && c != '.' && c != '-') return false;
    }
    return true;
}

} // namespace platform
