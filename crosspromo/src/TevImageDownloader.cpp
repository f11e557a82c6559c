// Creative downloads with a shared load per URL and kind, the file cache and growing retry
// waits. Whatever the server sends is untrusted: only a 2xx answer counts, a body is held to
// the budget of its kind while it arrives, it streams into a temporary file that a later try
// resumes and is renamed into place, and a picture's header must fit the picture budget.
#include "crosspromo/src/TevImageDownloader.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"
#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevFileCache.h"
#include "crosspromo/src/TevTools.h"
#include "crosspromo/src/TevTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <filesystem>

namespace TevKit {

namespace {

// The setter of `placement`, holding it weakly: a load may outlive the placement.
template <class Setter>
DownloadDelegate setterOf(const std::shared_ptr<TevPlacement>& placement, Setter setter) {
    std::weak_ptr<TevPlacement> weak = placement;
    return [weak, setter](const std::string& name) {
        if (auto alive = weak.lock()) ((*alive).*setter)(name);
    };
}

} // namespace

void TevImageDownloader::LoadResources(const std::shared_ptr<TevPlacement>& placement) {
    if (!placement) return;
    if (placement->GetIconURL())
        Load(std::make_shared<LoadingInfos>(*placement->GetIconURL(), false, true,
                                            setterOf(placement, &TevPlacement::SetIcon)));
    if (placement->GetVideoURL()) {
        Load(std::make_shared<LoadingInfos>(*placement->GetVideoURL(), true, false,
                                            setterOf(placement, &TevPlacement::SetVideo)));
        return;
    }
    if (placement->GetPortraitURL())
        Load(std::make_shared<LoadingInfos>(*placement->GetPortraitURL(), false, false,
                                            setterOf(placement, &TevPlacement::SetPortrait)));
    if (placement->GetLandscapeURL())
        Load(std::make_shared<LoadingInfos>(*placement->GetLandscapeURL(), false, false,
                                            setterOf(placement, &TevPlacement::SetLandscape)));
}

void TevImageDownloader::Load(const std::shared_ptr<LoadingInfos>& infos) {
    for (const auto& loading : currentLoadings) {
        if (loading->url == infos->url && loading->icon == infos->icon && loading->video == infos->video) {
            if (!infos->callbacks.empty()) loading->AddCallback(infos->callbacks.front());
            return;
        }
    }
    currentLoadings.push_back(infos);
    startRoutine(DownloadAsset(infos));
    if (auto* kit = sceneObject().getComponent<TevManager>(); kit && !currentLoadings.empty())
        kit->WatchClock();
}

void TevImageDownloader::finish(const std::shared_ptr<LoadingInfos>& infos, const std::string& localName) {
    std::erase(currentLoadings, infos);
    std::vector<DownloadDelegate> callbacks = std::move(infos->callbacks);
    infos->callbacks.clear();
    for (auto& callback : callbacks)
        callback(localName);
}

void TevImageDownloader::Reload(const std::shared_ptr<LoadingInfos>& infos) {
    if (infos) startRoutine(DownloadAsset(infos));
}

std::vector<std::pair<std::string, std::string>> TevImageDownloader::GetSaveBody(const std::string& media,
                                                                                 const std::string& action) {
    return {{"deviceid", TevTools::GetUDID()}, {"media", media}, {"action", action}};
}

platform::Routine TevImageDownloader::retry(std::shared_ptr<LoadingInfos> assetInfos) {
    assetInfos->attempts += 1;
    co_await platform::waitSecondsRealtime(std::min(2.0 * assetInfos->attempts, MaxRetryWaitSeconds));
    // Forgotten meanwhile (the kit was disabled): nobody waits for it any more.
    if (std::find(currentLoadings.begin(), currentLoadings.end(), assetInfos) == currentLoadings.end())
        co_return;
    startRoutine(DownloadAsset(assetInfos));
}

std::set<std::string> TevImageDownloader::BusyFiles() const {
    std::set<std::string> busy;
    for (const auto& loading : currentLoadings)
        busy.insert(TevTools::FilenameFromURL(loading->url) + PartSuffix);
    return busy;
}

bool TevImageDownloader::acceptFile(const LoadingInfos& infos, const std::string& part,
                                    const std::string& localName) {
    std::error_code ec;
    if (!infos.video) {
        // A picture or an icon is decoded later, from this file: one that cannot be, or that
        // declares more pixels than the picture budget, is refused now.
        auto header = TevTools::ReadPictureHeader(part);
        if (!header || header->width <= 0 || header->height <= 0 ||
            header->width > platform::Texture::MaxPictureSide ||
            header->height > platform::Texture::MaxPictureSide ||
            header->width * header->height > platform::Texture::MaxPicturePixels) {
            TevLogs::LogError("TevImageDownloader - refused the picture " + infos.url + ": " +
                              (header ? std::to_string(header->width) + " x " +
                                            std::to_string(header->height) + " is over the picture budget"
                                      : std::string("not a PNG or JPEG picture")));
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, localName, ec);
    if (ec) {
        TevLogs::LogError("TevImageDownloader - cannot keep " + localName + ": " + ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

platform::Routine TevImageDownloader::DownloadAsset(std::shared_ptr<LoadingInfos> assetInfos) {
    const std::string localName = TevTools::FilenameFromURL(assetInfos->url);
    std::error_code ec;
    if (assetInfos->attempts == 0 && std::filesystem::is_regular_file(localName, ec)) {
        finish(assetInfos, localName);
        TevLogs::Log("Resource already in cache, no download", LogLevel::ALL_EVENTS);
        co_return;
    }
    if (!TevTracker::IsWebURL(assetInfos->url)) {
        TevLogs::LogError("TevImageDownloader - refusing the address \"" + assetInfos->url +
                          "\": only http and https are followed");
        std::erase(currentLoadings, assetInfos);
        co_return;
    }
    auto* http = engine().system<platform::HttpSystem>();
    if (!http) {
        TevLogs::LogError("TevImageDownloader - the engine has no HTTP system");
        std::erase(currentLoadings, assetInfos);
        co_return;
    }
    auto* kit = sceneObject().getComponent<TevManager>();
    const TevBudgets budgets = kit ? kit->budgets : TevBudgets{};
    while (*m_running >= std::max(1, budgets.simultaneousTransfers))
        co_await platform::nextFrame();
    // The slot is given back however this routine ends, also when the kit stops it.
    struct Slot {
        std::shared_ptr<int> running;
        explicit Slot(std::shared_ptr<int> count) : running(std::move(count)) { ++*running; }
        ~Slot() { --*running; }
    } slot{m_running};

    // A picture's file is never larger than its decoded pixels.
    constexpr std::size_t pictureBytes = static_cast<std::size_t>(platform::Texture::MaxPicturePixels) * 4;
    const std::size_t limit = assetInfos->video ? budgets.videoBodyBytes : pictureBytes;
    const std::string part = localName + PartSuffix;
    std::shared_ptr<platform::HttpRequest> request =
        http->client().download(assetInfos->url, part, budgets.downloadLimits(limit));
    while (!request->isDone())
        co_await platform::nextFrame();
    // A 404 page or a redirect left unfollowed is no creative: nothing of it is kept.
    const bool answered = request->succeeded() && request->status() >= 200 && request->status() < 300;
    if (!answered) {
        const std::string& error = request->error();
        if (error.starts_with(platform::TransferRules::TooLargeError)) {
            // It would be refused again: the placement stays unready for this run.
            TevLogs::LogError("TevImageDownloader - refused " + assetInfos->url + ": over the " +
                              (assetInfos->video ? "video" : "picture") + " budget of " +
                              std::to_string(limit) + " bytes");
            std::filesystem::remove(part, ec);
            std::erase(currentLoadings, assetInfos);
            co_return;
        }
        // A range the server cannot serve: the next try starts over.
        if (request->status() == 416) std::filesystem::remove(part, ec);
        TevLogs::Log("TevImageDownloader - " + assetInfos->url + " failed (" +
                         (error.empty() ? "status " + std::to_string(request->status()) : error) +
                         "); trying again",
                     LogLevel::ALL_EVENTS);
        startRoutine(retry(assetInfos));
        co_return;
    }
    if (!acceptFile(*assetInfos, part, localName)) {
        std::erase(currentLoadings, assetInfos);
        co_return;
    }
    TevFileCache::Trim(budgets.cacheFolderBytes, BusyFiles());
    if (!assetInfos->video && !assetInfos->icon)
        if (auto* displayer = sceneObject().getComponent<TevDisplayer>()) displayer->Prefetch(localName);
    finish(assetInfos, localName);
}

} // namespace TevKit
