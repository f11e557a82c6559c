// Impression and click reports, the campaign links, and the impression retry list.
#include "crosspromo/src/TevTracker.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"
#include "crosspromo/src/TevDownloader.h"
#include "crosspromo/src/TevTools.h"

#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"

#include <algorithm>
#include <cctype>

namespace TevKit {

namespace {

std::string errorLine(const platform::HttpRequest& request) {
    return "Error " + std::to_string(static_cast<std::int64_t>(request.status())) + " : " + request.error();
}

} // namespace

bool TevTracker::IsWebURL(const std::string& url) {
    std::string start = url.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return start.starts_with("http://") || start.starts_with("https://");
}

// Splits off the fragment first, because a parameter placed after "#" would not be part of the
// query. With the identifier "id7", "page?x=1#top" becomes "page?x=1&remote_click_id=id7#top", and
// "page" becomes "page?remote_click_id=id7".
std::string TevTracker::ClickTrackURL(const std::string& link, const std::string& udid) {
    size_t hash = link.find('#');
    std::string base = link.substr(0, hash);
    std::string fragment = hash == std::string::npos ? std::string() : link.substr(hash);
    char separator = base.find('?') == std::string::npos ? '?' : '&';
    // A link already ending in "?" or "&" needs no separator. The zero character stands for "none"
    // and is tested before appending, since otherwise it would end up inside the URL.
    if (!base.empty() && (base.back() == '?' || base.back() == '&')) separator = '\0';
    std::string url = base;
    if (separator) url += separator;
    return url + platform::HttpClient::encodeForm({{"remote_click_id", udid}}) + fragment;
}

void TevTracker::SetURLs(const std::optional<std::string>& impression,
                         const std::optional<std::string>& click) {
    impressionURL = impression;
    clickURL = click;
    downloader = sceneObject().getComponent<TevDownloader>();
}

// Looks the downloader up again while the pointer is null, so a report still works if SetURLs ran
// before that component existed or was not called. Without a downloader the report carries only
// the fields its caller adds.
platform::HttpClient::FormFields TevTracker::commonBody() {
    if (!downloader) downloader = sceneObject().getComponent<TevDownloader>();
    return downloader ? downloader->GetCommonBody() : platform::HttpClient::FormFields{};
}

// A null `form` selects a GET, anything else a POST of those fields. The result is null when the
// address is refused or there is no HTTP system, so each routine tests it before polling.
std::shared_ptr<platform::HttpRequest> TevTracker::send(const std::string& url,
                                                        const platform::HttpClient::FormFields* form) {
    if (!IsWebURL(url)) {
        TevLogs::LogError("TevTracker - refusing the address \"" + url +
                          "\": only http and https are followed");
        return nullptr;
    }
    auto* http = engine().system<platform::HttpSystem>();
    if (!http) {
        TevLogs::LogError("TevTracker - the engine has no HTTP system");
        return nullptr;
    }
    // Report answers are a few bytes: a longer one is refused while it arrives.
    auto* kit = sceneObject().getComponent<TevManager>();
    // Without a manager on the scene object, the limit comes from a default-constructed
    // TevBudgets.
    const std::size_t limit = (kit ? kit->budgets : TevBudgets{}).reportBodyBytes;
    return form ? http->client().postForm(url, *form, false, limit) : http->client().get(url, limit);
}

void TevTracker::keepForRetry(const std::vector<std::int32_t>& ids) {
    retryImpressionIDs.insert(retryImpressionIDs.end(), ids.begin(), ids.end());
    // Trims from the front after appending: 95 waiting IDs plus 10 new ones make 105, so the first
    // 5 are erased and 100 stay.
    if (retryImpressionIDs.size() > MaxRetryIDs)
        retryImpressionIDs.erase(retryImpressionIDs.begin(),
                                 retryImpressionIDs.end() - static_cast<std::ptrdiff_t>(MaxRetryIDs));
}

void TevTracker::TrackImpression(const std::shared_ptr<TevPlacement>& placement) {
    TrackImpressions({placement});
}

void TevTracker::TrackImpressions(const std::vector<std::shared_ptr<TevPlacement>>& placements) {
    std::vector<std::shared_ptr<TevPlacement>> shown;
    for (const auto& placement : placements)
        if (placement) shown.push_back(placement);
    // Returning here leaves the retry list untouched: waiting IDs travel only with a report that
    // has at least one placement of its own.
    if (shown.empty()) return;
    for (const auto& placement : shown)
        if (IsUsableLink(placement->GetImpressionLink()))
            startRoutine(SendImpressionTrackRequest(placement->GetImpressionLink()));

    platform::HttpClient::FormFields form = commonBody();
    std::vector<std::int32_t> ids;
    for (const auto& placement : shown)
        ids.push_back(placement->GetID());
    // The waiting IDs move into this report: a second report sent before this one ends does
    // not carry them again, and a failure brings them back.
    ids.insert(ids.end(), retryImpressionIDs.begin(), retryImpressionIDs.end());
    retryImpressionIDs.clear();
    // New placements take the first indexes and the waiting IDs follow. New IDs 7 and 9 with 4
    // waiting give placementIds[0]=7, placementIds[1]=9 and placementIds[2]=4.
    for (size_t i = 0; i < ids.size(); ++i)
        form.emplace_back("placementIds[" + std::to_string(i) + "]", std::to_string(ids[i]));
    TevLogs::Log("Track impression of " + std::to_string(shown.size()) + " placements", LogLevel::ALL_EVENTS);
    // A missing report URL becomes an empty string, which `send` refuses, so the IDs return to the
    // retry list.
    startRoutine(SendImpressionRequest(impressionURL.value_or(""), std::move(form), std::move(ids)));
}

// The parameters are taken by value so that they live in the routine across its frame-by-frame
// waits, after the caller has returned.
platform::Routine TevTracker::SendImpressionRequest(std::string url, platform::HttpClient::FormFields body,
                                                    std::vector<std::int32_t> placementIDs) {
    std::shared_ptr<platform::HttpRequest> request = send(url, &body);
    if (!request) {
        keepForRetry(placementIDs);
        co_return;
    }
    while (!request->isDone())
        co_await platform::nextFrame();
    if (!request->succeeded()) {
        TevLogs::LogError(request->error());
        keepForRetry(placementIDs);
    } else if (request->text().find(SuccessMarker) != std::string::npos) {
        TevLogs::Log("Impression tracking worked", LogLevel::ALL_EVENTS);
    } else {
        TevLogs::LogError("Impression tracking failed");
        keepForRetry(placementIDs);
    }
}

// Judges only whether the request succeeded, not what the answer says, and a failure is logged
// without another try. Click links come through here too.
platform::Routine TevTracker::SendImpressionTrackRequest(std::string url) {
    std::shared_ptr<platform::HttpRequest> request = send(url, nullptr);
    if (!request) co_return;
    while (!request->isDone())
        co_await platform::nextFrame();
    if (!request->succeeded())
        TevLogs::LogError(errorLine(*request));
    else
        TevLogs::Log("Click tracking worked", LogLevel::ALL_EVENTS);
}

void TevTracker::TrackClick(const std::shared_ptr<TevPlacement>& placement) {
    if (!placement) return;
    platform::HttpClient::FormFields form = commonBody();
    form.emplace_back("placementId", std::to_string(placement->GetID()));
    TevLogs::Log("Track click for placement " + placement->GetName(), LogLevel::ALL_EVENTS);
    startRoutine(SendClickRequest(clickURL.value_or(""), std::move(form)));
    if (IsUsableLink(placement->GetTrackLink()))
        startRoutine(SendClickTrackRequest(placement->GetTrackLink()));
}

platform::Routine TevTracker::SendClickRequest(std::string url, platform::HttpClient::FormFields body) {
    std::shared_ptr<platform::HttpRequest> request = send(url, &body);
    if (!request) co_return;
    while (!request->isDone())
        co_await platform::nextFrame();
    if (!request->succeeded())
        TevLogs::LogError(errorLine(*request));
    else if (request->text().find(SuccessMarker) != std::string::npos)
        TevLogs::Log("Click request worked", LogLevel::ALL_EVENTS);
    else
        TevLogs::LogError("Click request failed");
}

// Not a coroutine itself: the identifier is read and the URL built during the call, and the
// routine returned owns its copy of that URL.
platform::Routine TevTracker::SendClickTrackRequest(std::string url) {
    // The same fetch as an impression link, with the device's identifier added.
    return SendImpressionTrackRequest(ClickTrackURL(url, TevTools::GetUDID()));
}

} // namespace TevKit
