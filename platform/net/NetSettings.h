// Network settings: the hosts of the servers the game talks to, the CA bundle and the
// request time-out. Authored in one JSON file, each value overridable by the environment.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct NetSettings {
    // Hosts are "host" or "host:port" (IPv6 as "[addr]:port"), never a scheme or a path:
    // callers add the scheme their protocol requires. Empty means "no server configured".
    std::string timestampHost;
    std::string remoteDataHost;
    std::string crossPromoHost;
    // PEM file of trusted certificate authorities; empty uses the system's store.
    std::string caBundle;
    double requestTimeoutSeconds = 10.0;

    // Looks up one environment variable; empty optional when unset.
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // Reads the authored file, then applies the process environment. A missing or broken
    // file is logged and the defaults stay.
    static NetSettings load(const std::filesystem::path& file);
    static NetSettings load(const std::filesystem::path& file, const EnvLookup& env);

    // Applies the "net" object of an authored settings document (the whole file's text).
    // Returns false, with a log line, when the text is not a JSON object.
    bool applyDocument(std::string_view jsonText, std::string_view origin);

    // CORVEL_TIMESTAMP_HOST, CORVEL_REMOTE_DATA_HOST, CORVEL_CROSSPROMO_HOST, CORVEL_CA_BUNDLE,
    // CORVEL_REQUEST_TIMEOUT. An unset or empty variable leaves the value as it was; an invalid
    // one is logged and ignored.
    void applyEnvironment(const EnvLookup& env);

    // The real process environment.
    static std::optional<std::string> processEnvironment(const char* name);

    // "scheme://host" + path, or empty when no host is configured.
    static std::string makeUrl(std::string_view scheme, std::string_view host, std::string_view path);

    // Accepts "name", "name:port", "1.2.3.4:port", "[v6]" and "[v6]:port": nothing that could
    // carry a scheme, credentials, a path or a query into a URL.
    static bool isValidHost(std::string_view host);
};

} // namespace platform
