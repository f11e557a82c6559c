// Creative downloads with a shared load per URL, the file cache and growing retry waits.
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

std::string lastSegment(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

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
        if (loading->url == infos->url) {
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

platform::Routine TevImageDownloader::DownloadAsset(std::shared_ptr<LoadingInfos> assetInfos) {
    const bool toFile = assetInfos->icon || assetInfos->video;
    const std::string localName =
        toFile ? TevTools::FilenameFromURL(assetInfos->url) : lastSegment(assetInfos->url);
    std::error_code ec;
    // Pictures live in memory only, so only files can hit the cache.
    if (toFile && assetInfos->attempts == 0 && std::filesystem::is_regular_file(localName, ec)) {
        TevLogs::Log("Resource already in cache, no download", LogLevel::ALL_EVENTS);
        finish(assetInfos, localName);
        co_return;
    }
    if (!TevTracker::IsWebURL(assetInfos->url)) {
        TevLogs::LogError("TevImageDownloader: refusing the address \"" + assetInfos->url +
                          "\": only http and https are followed");
        std::erase(currentLoadings, assetInfos);
        co_return;
    }
    auto* http = engine().system<platform::HttpSystem>();
    if (!http) {
        TevLogs::LogError("TevImageDownloader: the engine has no HTTP system");
        std::erase(currentLoadings, assetInfos);
        co_return;
    }
    std::shared_ptr<platform::HttpRequest> request = http->client().get(assetInfos->url);
    while (!request->isDone())
        co_await platform::nextFrame();
    if (!request->succeeded()) {
        assetInfos->attempts += 1;
        co_await platform::waitSecondsRealtime(std::min(2.0 * assetInfos->attempts, MaxRetryWaitSeconds));
        startRoutine(DownloadAsset(assetInfos));
        co_return;
    }
    if (toFile) {
        std::string error;
        if (!platform::writeFileAtomically(localName, std::span<const std::uint8_t>(request->body()),
                                           &error)) {
            TevLogs::LogError("TevImageDownloader: cannot write " + localName + ": " + error);
            co_return;
        }
    } else if (auto* displayer = sceneObject().getComponent<TevDisplayer>()) {
        const std::vector<std::uint8_t>& bytes = request->body();
        displayer->PutInCache(localName,
                              platform::Texture::decode(bytes.data(), bytes.size(), assetInfos->url));
    }
    finish(assetInfos, localName);
}

} // namespace TevKit
