// Network settings: named server hosts, the CA bundle and the request time-out. The game
// names its hosts and their keys in a schema; the values are authored in one JSON file, each
// overridable by the environment.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where each setting lives: its key in the "net" object of the settings file and the
// environment variable that overrides it. Keys and variables left empty are not read.
struct NetSettingsSchema {
    struct Host {
        std::string name; // what callers ask NetSettings::host() for
        std::string jsonKey;
        std::string envName;
    };
    std::vector<Host> hosts;
    std::string caBundleKey;
    std::string caBundleEnv;
    std::string timeoutKey;
    std::string timeoutEnv;
};

struct NetSettings {
    // PEM file of trusted certificate authorities; empty uses the system's store.
    std::string caBundle;
    double requestTimeoutSeconds = 10.0;
    // Sent with every request; empty sends none. Not authored: the game names itself.
    std::string userAgent;

    // Hosts are "host" or "host:port" (IPv6 as "[addr]:port"), never a scheme or a path:
    // callers add the scheme their protocol requires. Empty means "no server configured",
    // also for a name the schema does not know.
    std::string host(std::string_view name) const;
    void setHost(std::string name, std::string value);

    // Looks up one environment variable; empty optional when unset.
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // Reads the authored file, then applies the process environment. A missing or broken
    // file is logged and the defaults stay.
    static NetSettings load(const std::filesystem::path& file, const NetSettingsSchema& schema);
    static NetSettings load(const std::filesystem::path& file, const NetSettingsSchema& schema,
                            const EnvLookup& env);

    // Applies the "net" object of an authored settings document (the whole file's text).
    // Returns false, with a log line, when the text is not a JSON object.
    bool applyDocument(const NetSettingsSchema& schema, std::string_view jsonText, std::string_view origin);

    // An unset or empty variable leaves the value as it was; an invalid one is logged and ignored.
    void applyEnvironment(const NetSettingsSchema& schema, const EnvLookup& env);

    // The real process environment.
    static std::optional<std::string> processEnvironment(const char* name);

    // "scheme://host" + path, or empty when no host is configured.
    static std::string makeUrl(std::string_view scheme, std::string_view host, std::string_view path);

    // Accepts "name", "name:port", "1.2.3.4:port", "[v6]" and "[v6]:port": nothing that could
    // carry a scheme, credentials, a path or a query into a URL.
    static bool isValidHost(std::string_view host);

private:
    std::map<std::string, std::string, std::less<>> m_hosts;
};

} // namespace platform
