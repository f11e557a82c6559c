// Internal to the cross-promotion kit: fetches the media of placements. Icons and videos are
// files in the kit's cache directory, fetched once; pictures are decoded and handed to the
// displayer's memory store. Loads of one URL share one download.
#pragma once

#include "crosspromo/TevPlacement.h"

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TevKit {

using DownloadDelegate = std::function<void(const std::string& localName)>;

struct LoadingInfos {
    LoadingInfos(std::string u, bool v, bool i, DownloadDelegate l)
        : url(std::move(u)), callbacks{std::move(l)}, video(v), icon(i) {}
    void AddCallback(DownloadDelegate l) { callbacks.push_back(std::move(l)); }

    std::string url;
    std::vector<DownloadDelegate> callbacks;
    bool video = false;
    bool icon = false;
    std::int32_t attempts = 0;
};

class TevImageDownloader : public platform::Component {
public:
    // Longest wait between two attempts; the wait grows by 2 s per failure up to it.
    static constexpr double MaxRetryWaitSeconds = 60.0;

    std::vector<std::shared_ptr<LoadingInfos>> currentLoadings;

    void LoadResources(const std::shared_ptr<TevPlacement>& placement);
    void Load(const std::shared_ptr<LoadingInfos>& infos);
    platform::Routine DownloadAsset(std::shared_ptr<LoadingInfos> assetInfos);

private:
    void finish(const std::shared_ptr<LoadingInfos>& infos, const std::string& localName);
};

} // namespace TevKit
