// Creative downloads with a shared load per URL and kind, the file cache and growing retry
// waits. Whatever the server sends is untrusted: only a 2xx answer counts, a file is written
// under a temporary name and renamed into place, and pictures go through the engine's one
// picture decoder with its size limit.
#include "crosspromo/src/TevImageDownloader.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevTools.h"
#include "crosspromo/src/TevTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/AtomicFile.h"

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

platform::Routine TevImageDownloader::DownloadAsset(std::shared_ptr<LoadingInfos> assetInfos) {
    const bool toFile = assetInfos->icon || assetInfos->video;
    const std::string localName =
        toFile ? TevTools::FilenameFromURL(assetInfos->url) : PictureKey(assetInfos->url);
    std::error_code ec;
    // A file in the cache directory, or a picture already in the displayer's store, is not
    // fetched again: the store would keep its first texture anyway.
    auto* displayer = sceneObject().getComponent<TevDisplayer>();
    const bool cached = toFile ? std::filesystem::is_regular_file(localName, ec)
                               : displayer && displayer->buffer.contains(localName);
    if (assetInfos->attempts == 0 && cached) {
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
    std::shared_ptr<platform::HttpRequest> request = http->client().get(assetInfos->url);
    while (!request->isDone())
        co_await platform::nextFrame();
    // A 404 page or a redirect left unfollowed is no creative: nothing of it is kept.
    const bool answered = request->succeeded() && request->status() >= 200 && request->status() < 300;
    if (!answered) {
        TevLogs::Log("TevImageDownloader - " + assetInfos->url + " failed (" +
                         (request->error().empty() ? "status " + std::to_string(request->status())
                                                   : request->error()) +
                         "); trying again",
                     LogLevel::ALL_EVENTS);
        startRoutine(retry(assetInfos));
        co_return;
    }
    const std::vector<std::uint8_t>& bytes = request->body();
    if (toFile) {
        std::string error;
        if (!platform::writeFileAtomically(localName, std::span<const std::uint8_t>(bytes), &error)) {
            TevLogs::LogError("TevImageDownloader - cannot write " + localName + ": " + error);
            startRoutine(retry(assetInfos));
            co_return;
        }
    } else {
        std::shared_ptr<platform::Texture> texture =
            platform::Texture::decode(bytes.data(), bytes.size(), assetInfos->url);
        if (!texture)
            TevLogs::LogError("TevImageDownloader - the picture " + assetInfos->url + " cannot be decoded");
        else if (auto* store = sceneObject().getComponent<TevDisplayer>())
            store->PutInCache(localName, std::move(texture));
    }
    finish(assetInfos, localName);
}

} // namespace TevKit
