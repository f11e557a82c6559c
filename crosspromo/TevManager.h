// Public header of the cross-promotion kit: its single entry object. The host puts one
// TevManager on an object of its own that outlives every use of the kit, sets the app
// identifiers and the server host, and calls Init; the kit's other parts live beside it.
#pragma once

#include "crosspromo/AppInfos.h"
#include "crosspromo/SquareInfos.h"
#include "crosspromo/TevBudgets.h"
#include "crosspromo/TevDelegate.h"
#include "crosspromo/TevLogs.h"
#include "crosspromo/TevPlacement.h"

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Defined by the kit's installed CMake package for every host built against it: the folder
// the package installed the kit's fonts to. Builds inside the kit's own tree leave it empty.
#ifndef CORVEL_KIT_FONTS_DIR
#define CORVEL_KIT_FONTS_DIR ""
#endif

namespace platform {
class StorePageOpener;
}

namespace TevKit {

class TevDownloader;
class TevImageDownloader;
class TevTracker;
class TevDisplayer;
class TevCache;
struct MyConfig;

enum class SDK_STATE : std::int32_t {
    NONE = 0,        // Init has not been called
    LOADING = 1,     // no configuration is usable yet
    READY_CACHE = 2, // the cached configuration is in use; the server has not answered
    READY = 3,       // the server's configuration arrived and was cached
};

using HandleNativesInfos =
    std::function<void(const std::shared_ptr<TevPlacement>& placement, const std::vector<AppInfos>& infos)>;

class TevManager : public platform::Component {
public:
    using PlacementList = std::vector<std::shared_ptr<TevPlacement>>;

    TevManager();
    ~TevManager() override;

    // Set by the host before Init.
    std::int32_t androidAppID = 0;
    std::int32_t appleAppID = 0;
    // The cross-promotion server as "host" or "host:port"; the kit adds "https://" and the path.
    std::string serverHost;
    // What a campaign server may take of the device; change before Init.
    TevBudgets budgets;
    // Where the panels find their fonts; empty: the engine's assets' "fonts" folder. Init
    // fills it from the installed package when the host left it empty.
    std::string fontsDirectory;

    TevDownloader* downloader = nullptr;
    TevImageDownloader* imageDownloader = nullptr;
    TevTracker* tracker = nullptr;
    TevDisplayer* displayer = nullptr;
    std::unique_ptr<TevCache> cache;
    TevDelegate* tevdelegate = nullptr;
    std::unique_ptr<platform::StorePageOpener> appstoreHandler;
    PlacementList nativePlacements;
    PlacementList fullscreenPlacements;
    PlacementList squarePlacements;
    SDK_STATE state = SDK_STATE::NONE;
    bool readySent = false;
    HandleNativesInfos pendingNativeCallback;
    std::shared_ptr<TevPlacement> pendingNativePlacement;
    std::int32_t pendingNativeAskedCount = 0;
    std::int32_t pendingNativeCount = 0;

    // --- for the host ------------------------------------------------------------------
    // `packageFonts` is taken at the host's call, where the installed package defines it.
    void Init(TevDelegate* userDelegate, std::string packageFonts = CORVEL_KIT_FONTS_DIR);
    bool IsReady() const { return state == SDK_STATE::READY_CACHE || state == SDK_STATE::READY; }
    std::shared_ptr<TevPlacement> CreateFullscreenPlacement(const std::string& name);
    std::shared_ptr<TevPlacement> CreateNativePlacement(const std::string& name);
    std::shared_ptr<TevPlacement> CreateSquareVideoPlacement(const std::string& name);
    bool ShowInterstitial(const std::shared_ptr<TevPlacement>& placement);
    void GetNativeInfos(const std::shared_ptr<TevPlacement>& placement, std::int32_t appCount,
                        HandleNativesInfos callback);
    std::optional<SquareInfos> GetSquareVideoInfos(const std::shared_ptr<TevPlacement>& placement);
    void HandleNativeClick(const AppInfos& appInfos);
    void HandleVideoClick(const SquareInfos& appInfos);

    // --- for the kit's own parts ---------------------------------------------------------
    bool LoadPlacementsFromCache();
    void WriteConfigToCache(const MyConfig& loadedConfig);
    void SetLoadedPlacements(const PlacementList& loadedPlacements, bool fromServer);
    void AddTrackingURLs(const std::optional<std::string>& impressionURL,
                         const std::optional<std::string>& clickURL);
    void HandleLoadingEnd();
    void HandleLoadingFailed();
    void HandleClickedAd(const std::shared_ptr<TevPlacement>& placement);
    void HandleClosedAd(const std::shared_ptr<TevPlacement>& placement);
    // A show of `placement` failed: the choice skips it for the run, and its cached files go,
    // to be fetched again with the next configuration.
    void HandleFailedShow(const std::shared_ptr<TevPlacement>& placement, const std::string& why);
    // Starts the clock watch unless it runs: while the kit waits on the network, which keeps
    // real time, it warns once when the host steps the engine much faster than that.
    void WatchClock();
    // Removes the cached files that neither `configured` nor the lists in use name.
    void RemoveUnconfiguredFiles(const PlacementList& configured);
    std::shared_ptr<TevPlacement> ChoosePlacement(const PlacementList& possiblePlacements);
    PlacementList ChooseNativePlacements(const PlacementList& possiblePlacements, std::int32_t appCount);
    void HandleNativeReady(const std::shared_ptr<TevPlacement>& nativePlacement);
    std::vector<AppInfos> GetInfoList(const PlacementList& placementList);
    bool GoToStore(const std::shared_ptr<TevPlacement>& placement);

private:
    enum class Kind { Fullscreen, Native, Square };
    std::shared_ptr<TevPlacement> createPlacement(Kind kind, const std::string& name);
    // Steps 4 to 6 of a show: the candidates of the name, unseen first, refreshing the seen flags.
    // A fullscreen placement also needs its picture really in the displayer's store.
    std::shared_ptr<TevPlacement> chooseShown(const PlacementList& placements, const std::string& name,
                                              bool& failed, bool fullscreen);
    bool showable(const TevPlacement& placement, bool fullscreen) const;
    void trackAndMarkSeen(const PlacementList& chosen);
    platform::Routine watchClock();
    bool m_watchingClock = false;
    bool m_clockWarned = false;
    size_t randomIndex(size_t count);
};

} // namespace TevKit
