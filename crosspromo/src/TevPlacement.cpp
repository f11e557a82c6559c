// Placement readiness, descriptions and matching.
#include "crosspromo/TevPlacement.h"

#include "crosspromo/src/ConfigBody.h"
#include "crosspromo/src/TevTools.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace TevKit {

namespace {

// Holds one advertised item and works out when it can be shown. The setAppData and SetMedia
// methods record texts and remote URLs, then SetIcon, SetPortrait, SetLandscape and SetVideo
// record local files as they arrive. Each of those four re-evaluates readiness, and CheckReady
// runs the waiting callbacks when it turns true. LoadFromCache takes a shorter way, filling the
// paths from files already on disk. The URLs say what is wanted and the paths what is there, so
// URLs must be set first.
AppInfos appInfosFrom(const CampaignApp& data) {
    AppInfos infos;
    // Absent fields become empty or zero; an empty storeId later keeps the placement from matching
    // any click.
    infos.title = data.title.value_or("");
    infos.link = data.link.value_or("");
    infos.impression_link = data.impression_link.value_or("");
    infos.storeId = data.storeId.value_or("");
    infos.developer = data.developer.value_or("");
    infos.version = data.version.value_or("");
    infos.rating = data.rating.value_or(0.0f);
    infos.ratingCount = data.ratingCount.value_or(0);
    infos.description = data.description.value_or("");
    return infos;
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

TevPlacement::TevPlacement(std::int32_t id, TevPlacementType placementType, std::string placementName)
    : ID(id), type(placementType), name(std::move(placementName)) {}

// Case does not matter: "Native" becomes "NATIVE" and matches. The lambda takes unsigned char
// because toupper is undefined for negative values other than EOF.
std::optional<TevPlacementType> TevPlacement::GetTypeFromString(const std::string& placementName) {
    std::string upper = placementName;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const std::pair<const char*, TevPlacementType> names[] = {
        {"FULLSCREEN", TevPlacementType::FULLSCREEN}, {"APP_PAGE", TevPlacementType::APP_PAGE},
        {"EMBED", TevPlacementType::EMBED},           {"NATIVE", TevPlacementType::NATIVE},
        {"SQUARE", TevPlacementType::SQUARE},
    };
    for (const auto& [text, value] : names)
        if (upper == text) return value;
    return std::nullopt;
}

void TevPlacement::setAppData(const Interstitial& data) {
    appInfos = appInfosFrom(data);
    iconURL = data.icon;
}

void TevPlacement::setAppData(const Native& data) {
    appInfos = appInfosFrom(data);
    iconURL = data.icon;
}

// Must run before SetMedia for the video, which fills video_url only if squareInfos exists.
void TevPlacement::setAppData(const Square& data) {
    appInfos = appInfosFrom(data);
    iconURL = data.icon;
    SquareInfos video;
    video.button = data.call_to_action.value_or("");
    video.title = data.video_title.value_or("");
    video.app_name = data.video_app_name.value_or("");
    video.exclamation = data.urgent == 1;
    squareInfos = video;
}

void TevPlacement::SetMedia(std::optional<std::string> portrait, std::optional<std::string> landscape) {
    portraitURL = std::move(portrait);
    landscapeURL = std::move(landscape);
}

void TevPlacement::SetMedia(std::optional<std::string> video) {
    videoURL = std::move(video);
    if (squareInfos) squareInfos->video_url = videoURL;
}

// The icon is required; other media count only if they have a URL. With a portrait URL alone, icon
// and portrait files suffice.
bool TevPlacement::evaluateReady() const {
    return iconPath && (portraitPath || !portraitURL) && (landscapePath || !landscapeURL) &&
           (videoPath || !videoURL);
}

void TevPlacement::SetIcon(std::optional<std::string> icon) {
    iconPath = std::move(icon);
    CheckReady(evaluateReady());
}

void TevPlacement::SetPortrait(std::optional<std::string> path) {
    portraitPath = std::move(path);
    CheckReady(evaluateReady());
}

void TevPlacement::SetLandscape(std::optional<std::string> path) {
    landscapePath = std::move(path);
    CheckReady(evaluateReady());
}

void TevPlacement::SetVideo(std::optional<std::string> path) {
    videoPath = std::move(path);
    CheckReady(evaluateReady());
}

// Runs the callback at once if the placement is ready, otherwise queues it for a single call. The
// placement must be owned by a shared_ptr, as shared_from_this demands.
void TevPlacement::SetResourceReadyCallback(HandleReadyPlacement callback) {
    if (!callback) return;
    if (ready) {
        callback(shared_from_this());
        return;
    }
    readyCallback.push_back(std::move(callback));
}

void TevPlacement::CheckReady(bool newState) {
    if (newState == ready) return;
    // Updated before the callbacks run, so they see the new state and one attached from inside
    // them is called immediately.
    ready = newState;
    if (!ready || readyCallback.empty()) return;
    // Taken out first: a callback may attach new ones or drop the last owner of this placement.
    std::vector<HandleReadyPlacement> callbacks = std::move(readyCallback);
    readyCallback.clear();
    std::shared_ptr<TevPlacement> self = shared_from_this();
    for (auto& callback : callbacks)
        callback(self);
}

// Sets ready directly, so queued callbacks do not run. On failure, paths found so far are kept and
// ready is left unchanged.
bool TevPlacement::LoadFromCache() {
    if (!iconURL) return false;
    std::string icon = TevTools::FilenameFromURL(*iconURL);
    if (!fileExists(icon)) return false;
    iconPath = icon;
    // Both members are references, so writing medium.path in the loop changes the placement
    // itself.
    struct Medium {
        const std::optional<std::string>& url;
        std::optional<std::string>& path;
    };
    for (Medium medium : {Medium{portraitURL, portraitPath}, Medium{landscapeURL, landscapePath},
                          Medium{videoURL, videoPath}}) {
        if (!medium.url) continue;
        std::string file = TevTools::FilenameFromURL(*medium.url);
        if (!fileExists(file)) return false;
        medium.path = file;
    }
    ready = true;
    return true;
}

// Two empty ids do not count as a match.
bool TevPlacement::Match(const AppInfos& infos) const {
    return !appInfos.storeId.empty() && appInfos.storeId == infos.storeId;
}

// Compares with the local path because GetSquareInfos puts that into video_url. Without a video on
// either side the two match.
bool TevPlacement::Match(const SquareInfos& infos) const {
    if (videoPath) return infos.video_url && *videoPath == *infos.video_url;
    return !infos.video_url;
}

// The icon goes into the copy only, so each call with true loads the file again.
AppInfos TevPlacement::GetAppInfos(bool loadSprite) {
    if (!loadSprite) return appInfos;
    AppInfos copy = appInfos;
    if (iconPath) TevTools::LoadTextureFromFile(copy.icon, *iconPath);
    return copy;
}

std::optional<SquareInfos> TevPlacement::GetSquareInfos() const {
    if (!squareInfos) return std::nullopt;
    SquareInfos copy = *squareInfos;
    copy.video_url = videoPath;
    return copy;
}

} // namespace TevKit
