// The configuration request routine and the common request fields.
#include "crosspromo/src/TevDownloader.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"
#include "crosspromo/src/TevConfigParser.h"
#include "crosspromo/src/TevTools.h"

#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/NetSettings.h"

namespace TevKit {

// An invalid host gives an empty string, which LoadConfig takes as its sign to fail before any
// request is made.
std::string TevDownloader::URL_CONFIG(const std::string& host) {
    if (!platform::NetSettings::isValidHost(host)) return {};
    return platform::NetSettings::makeUrl("https", host, std::string(ApiPath) + ConfigPath);
}

TevManager* TevDownloader::manager() const {
    return sceneObject().getComponent<TevManager>();
}

// The id is stored before the routine starts because the request form reads appID. With zero or a
// negative id no request is started and only the error is logged.
void TevDownloader::SetAppID(std::int32_t id) {
    appID = id;
    if (appID <= 0) {
        TevLogs::LogError(
            "You didn't specify any appID for this platform (or used 0), tevkit won't initialize");
        return;
    }
    startRoutine(LoadConfig());
}

// While a manager exists, each outcome is reported to it: the failures here call
// HandleLoadingFailed, and a usable answer goes to ParseDownloadedConfig, which ends in
// HandleLoadingEnd or, when the parse fails, in HandleLoadingFailed.
platform::Routine TevDownloader::LoadConfig() {
    TevManager* kit = manager();
    auto* http = engine().system<platform::HttpSystem>();
    std::string url = URL_CONFIG(kit ? kit->serverHost : std::string());
    if (!http || url.empty()) {
        TevLogs::LogError(http ? "TevDownloader - no valid cross-promotion server host is set"
                               : "TevDownloader - the engine has no HTTP system");
        if (kit) kit->HandleLoadingFailed();
        co_return;
    }
    // The parse refuses a longer document anyway: reading stops at the budget.
    const std::size_t limit = kit ? kit->budgets.configurationBodyBytes : TevBudgets{}.configurationBodyBytes;
    std::shared_ptr<platform::HttpRequest> request =
        http->client().postForm(url, GetCommonWWWBody(), false, limit);
    // The client's connect and total limits end every request; none waits for ever.
    m_requesting = true;
    // Polls once a frame, so the game keeps running while the request is under way; IsRequesting()
    // is true for exactly this wait.
    while (!request->isDone())
        co_await platform::nextFrame();
    m_requesting = false;
    // Frames have passed since the first lookup and the manager may have gone, so the old pointer
    // must not be used again. Without a manager there is nobody to report to and the answer is
    // dropped.
    kit = manager();
    if (!kit) co_return;
    if (!request->succeeded()) {
        TevLogs::LogError("Error " + std::to_string(static_cast<std::int64_t>(request->status())) + " : " +
                          request->error());
        kit->HandleLoadingFailed();
        co_return;
    }
    std::string text = request->text();
    TevLogs::Log(text, LogLevel::ALL_EVENTS);
    std::string error;
    std::optional<ConfigBody> body = ReadConfigBody(text, &error);
    if (!body) {
        TevLogs::LogError("TevDownloader - the answer is not a configuration document (" + error + ")");
        kit->HandleLoadingFailed();
        co_return;
    }
    // Both parts are required: a missing success flag counts as false, and success without results
    // falls through to the failure below.
    if (body->success.value_or(false) && body->results) {
        ParseDownloadedConfig(*body->results);
        co_return;
    }
    TevLogs::LogError("Could not load kit's config");
    kit->HandleLoadingFailed();
}

// Builds the one field list behind both public getters, which differ only in the text that starts
// their log line. A field added or reordered here changes the configuration request and the
// tracker's requests alike.
TevDownloader::Form TevDownloader::commonFields(const char* messageStart) {
    auto device = [] { return TevTools::IsTablet() ? std::string("tablet") : std::string("phone"); };
    TevLogs::Log(std::string(messageStart) + TevTools::GetUDID() + ", appId=" + std::to_string(appID) +
                     ", device=" + device() + ", lang=" + TevTools::GetLanguage() +
                     ", country=" + TevTools::GetCountry(),
                 LogLevel::ALL_EVENTS);
    return {
        {"udid", TevTools::GetUDID()},     {"appId", std::to_string(appID)},    {"device", device()},
        {"lang", TevTools::GetLanguage()}, {"country", TevTools::GetCountry()},
    };
}

TevDownloader::Form TevDownloader::GetCommonWWWBody() {
    return commonFields("Preparing WWW request with infos : udid=");
}

TevDownloader::Form TevDownloader::GetCommonBody() {
    return commonFields("Preparing common request with infos : udid=");
}

void TevDownloader::ParseDownloadedConfig(const MyConfig& config) {
    TevManager* kit = manager();
    if (!kit) return;
    std::string error;
    // Parsing comes before any call that changes the manager, so a refused document leaves its
    // tracking URLs, files and placements as they were.
    std::optional<TevConfigParser::PlacementList> placements = TevConfigParser::Parse(config, false, &error);
    if (!placements) {
        TevLogs::LogError("TevDownloader - the configuration does not parse (" + error +
                          "); nothing is used");
        kit->HandleLoadingFailed();
        return;
    }
    // Only now that the whole answer parsed: nothing of a failed parse is put into use.
    kit->AddTrackingURLs(config.link_impression, config.link_click);
    // The clean-up is handed the new list directly, since the manager receives these placements
    // only two calls later. HandleLoadingEnd stays last, so the placements are already set when
    // the end of loading is announced.
    kit->RemoveUnconfiguredFiles(*placements);
    kit->WriteConfigToCache(config);
    kit->SetLoadedPlacements(*placements, true);
    kit->HandleLoadingEnd();
}

} // namespace TevKit
