/*
 * Gives the engine's network settings the game's own file keys and environment variable names, and
 * loads the settings through them.
 */
#include "content/NetSettingsSchema.h"

#include "shared/ServerNames.h"

namespace content {

const platform::NetSettingsSchema& netSettingsSchema() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const platform::NetSettingsSchema schema{
        .hosts =
            {
                {Game::ServerNames::Timestamp, "timestampHost", "CORVEL_TIMESTAMP_HOST"},
                {Game::ServerNames::RemoteData, "remoteDataHost", "CORVEL_REMOTE_DATA_HOST"},
                {Game::ServerNames::CrossPromo, "crossPromoHost", "CORVEL_CROSSPROMO_HOST"},
            },
        .caBundleKey = "caBundle",
        .caBundleEnv = "CORVEL_CA_BUNDLE",
        .timeoutKey = "requestTimeoutSeconds",
        .timeoutEnv = "CORVEL_REQUEST_TIMEOUT",
    };
    return schema;
}

platform::NetSettings loadNetSettings(const std::filesystem::path& file) {
    platform::NetSettings settings = platform::NetSettings::load(file, netSettingsSchema());
    // Set after loading, so it replaces whatever user agent the load produced.
    settings.userAgent = "CorvelYard/1.0";
    return settings;
}

} // namespace content
