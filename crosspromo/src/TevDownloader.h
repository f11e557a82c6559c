// Internal to the cross-promotion kit: the configuration request, once per run. Posts the
// device description to the server and hands the answer to the parse, the cache and the
// manager; also builds the five common fields every kit request carries.
#pragma once

#include "crosspromo/src/ConfigBody.h"

#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TevKit {

class TevManager;

class TevDownloader : public platform::Component {
public:
    using Form = platform::HttpClient::FormFields;

    static constexpr const char* ApiPath = "/api/v2";
    static constexpr const char* ConfigPath = "/campaigns/placements";

    // "https://" + host + "/api/v2/campaigns/placements"; empty for a missing or invalid host.
    static std::string URL_CONFIG(const std::string& host);

    void SetAppID(std::int32_t id);
    std::int32_t GetAppID() const { return appID; }
    platform::Routine LoadConfig();
    // The configuration request is on its way.
    bool IsRequesting() const { return m_requesting; }
    Form GetCommonWWWBody();
    // The same fields in the same order, for the tracker.
    Form GetCommonBody();
    void ParseDownloadedConfig(const MyConfig& config);

private:
    bool m_requesting = false;
    Form commonFields(const char* messageStart);
    TevManager* manager() const;

    std::int32_t appID = 0;
};

} // namespace TevKit
