// Internal to the cross-promotion kit: fetches the media of placements into files of the
// kit's cache directory, fetched once; the displayer decodes pictures from there when it
// needs them. Loads of one URL and kind share one download; only a few run at once (the
// kit's budgets), the others wait their turn.
#pragma once

#include "crosspromo/TevPlacement.h"

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
    // What a download's file is called until it is whole.
    static constexpr const char* PartSuffix = ".part";

    void LoadResources(const std::shared_ptr<TevPlacement>& placement);
    void Load(const std::shared_ptr<LoadingInfos>& infos);
    platform::Routine DownloadAsset(std::shared_ptr<LoadingInfos> assetInfos);
    // Starts the download routine of a record again, without joining or listing it.
    void Reload(const std::shared_ptr<LoadingInfos>& infos);
    // The form "deviceid", "media", "action", in that order; nothing sends it yet.
    static std::vector<std::pair<std::string, std::string>> GetSaveBody(const std::string& media,
                                                                        const std::string& action);
    // Downloads under way now (at most the budget's simultaneous transfers).
    int RunningTransfers() const { return *m_running; }
    // The cache files being written, which no clean-up may remove.
    std::set<std::string> BusyFiles() const;

protected:
    // The routines stop with the component: their loads are forgotten, so a later load
    // starts anew instead of joining one that no longer runs.
    void onDisable() override {
        currentLoadings.clear();
        m_running = std::make_shared<int>(0);
    }

private:
    void finish(const std::shared_ptr<LoadingInfos>& infos, const std::string& localName);
    // Waits 2 x attempts seconds and starts the next attempt.
    platform::Routine retry(std::shared_ptr<LoadingInfos> assetInfos);
    // Keeps the file of a finished download, or refuses it; true when it may be used.
    bool acceptFile(const LoadingInfos& infos, const std::string& part, const std::string& localName);

    // Shared with the routines, which may end after the component.
    std::shared_ptr<int> m_running = std::make_shared<int>(0);
};

} // namespace TevKit
