// Internal to the cross-promotion kit: reports impressions and clicks to the server's report
// URLs and fetches the campaigns' own tracking links. Impression reports the server did not
// confirm are carried by the next report; clicks are never sent again.
#pragma once

#include "crosspromo/TevPlacement.h"

#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TevKit {

class TevDownloader;

class TevTracker : public platform::Component {
public:
    // The 14-character text whose presence in a report's answer confirms it.
    static constexpr const char* SuccessMarker = "\"success\":true";
    // Most IDs kept for a later report; the oldest go first.
    static constexpr size_t MaxRetryIDs = 100;

    std::optional<std::string> impressionURL;
    std::optional<std::string> clickURL;
    TevDownloader* downloader = nullptr;
    std::vector<std::int32_t> retryImpressionIDs;

    void SetURLs(const std::optional<std::string>& impression, const std::optional<std::string>& click);
    void TrackImpression(const std::shared_ptr<TevPlacement>& placement);
    void TrackImpressions(const std::vector<std::shared_ptr<TevPlacement>>& placements);
    void TrackClick(const std::shared_ptr<TevPlacement>& placement);

    platform::Routine SendImpressionRequest(std::string url, platform::HttpClient::FormFields body,
                                            std::vector<std::int32_t> placementIDs);
    platform::Routine SendImpressionTrackRequest(std::string url);
    platform::Routine SendClickRequest(std::string url, platform::HttpClient::FormFields body);
    platform::Routine SendClickTrackRequest(std::string url);

    // `link` with "remote_click_id" added as a query parameter: after "?" or "&" as the link's
    // query needs, before any fragment, the identifier form-encoded.
    static std::string ClickTrackURL(const std::string& link, const std::string& udid);
    // Only http and https addresses are followed.
    static bool IsWebURL(const std::string& url);
    // Present, not "null", not empty.
    static bool IsUsableLink(const std::string& link) { return !link.empty() && link != "null"; }

protected:
    void onEnable() override { retryImpressionIDs.clear(); }

private:
    platform::HttpClient::FormFields commonBody();
    std::shared_ptr<platform::HttpRequest> send(const std::string& url,
                                                const platform::HttpClient::FormFields* form);
    void keepForRetry(const std::vector<std::int32_t>& ids);
};

} // namespace TevKit
