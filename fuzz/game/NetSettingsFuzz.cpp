// Fuzz target: the network settings document and the environment overrides read with the
// game's schema. Whatever they say, every host kept is a valid host (nothing that could carry
// a scheme, a path or credentials into a URL) and the time-out stays within its limits.
#include "fuzz/game/GameFuzzTargets.h"

#include "platform/net/NetSettings.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

namespace gamefuzz {

namespace {

// The same keys and variables as the game's schema (content/NetSettingsSchema.cpp), which
// this target cannot link: it stands on the engine layer alone.
const platform::NetSettingsSchema& schema() {
    static const platform::NetSettingsSchema s = {
        {{"timestamp", "timestampHost", "CORVEL_TIMESTAMP_HOST"},
         {"remoteData", "remoteDataHost", "CORVEL_REMOTE_DATA_HOST"},
         {"crossPromo", "crossPromoHost", "CORVEL_CROSSPROMO_HOST"}},
        "caBundle",
        "CORVEL_CA_BUNDLE",
        "requestTimeoutSeconds",
        "CORVEL_REQUEST_TIMEOUT"};
    return s;
}

} // namespace

int NetSettings(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view document = input.substr(0, split);

    // The variables in the schema's order, each value up to the next NUL.
    std::vector<std::string> names;
    for (const auto& host : schema().hosts)
        names.push_back(host.envName);
    names.push_back(schema().caBundleEnv);
    names.push_back(schema().timeoutEnv);
    std::map<std::string, std::string, std::less<>> environment;
    size_t pos = split == std::string_view::npos ? input.size() : split + 1;
    for (const std::string& name : names) {
        if (pos >= input.size()) break;
        const size_t end = std::min(input.find('\0', pos), input.size());
        environment[name] = std::string(input.substr(pos, end - pos));
        pos = end + 1;
    }

    platform::NetSettings settings;
    settings.applyDocument(schema(), document, "fuzz input");
    settings.applyEnvironment(schema(), [&](const char* name) -> std::optional<std::string> {
        auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
    });
    for (const auto& host : schema().hosts) {
        const std::string value = settings.host(host.name);
        if (!value.empty() && !platform::NetSettings::isValidHost(value)) std::abort();
    }
    if (!std::isfinite(settings.requestTimeoutSeconds) || settings.requestTimeoutSeconds < 0.001 ||
        settings.requestTimeoutSeconds > 3600.0)
        std::abort();
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::NetSettings, data, size);
}
#endif
