// The kit's entry object: start-up from the cache and the server, placement lookups, the
// choice among placements of a name, native requests, clicks and the store page.
#include "crosspromo/TevManager.h"

#include "crosspromo/src/ConfigBody.h"
#include "crosspromo/src/TevCache.h"
#include "crosspromo/src/TevConfigParser.h"
#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevDownloader.h"
#include "crosspromo/src/TevFileCache.h"
#include "crosspromo/src/TevImageDownloader.h"
#include "crosspromo/src/TevTools.h"
#include "crosspromo/src/TevTracker.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/StorePageOpener.h"
#include "platform/storage/PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <random>

namespace TevKit {

namespace {

// Drives the kit from one state value: Init builds the components and tries the cached
// configuration, and SetLoadedPlacements then sorts placements into the fullscreen, native and
// square lists that the later calls search by name. Create calls need a state past LOADING; they
// start the media loading and hand back the first placement of the name. Show and info calls use
// that placement for its name only and choose again among its namesakes, preferring those not yet
// seen. Impressions, seen flags and failed marks are kept per placement, so each choice depends on
// the earlier ones. Clicks go to the delegate first, then to the store page, and are tracked only
// once the store step succeeds.
const char* kNotInitialized = "You have to call TevManager.init before anything else";

// Present in the record and not empty: a cache with neither counts as none.
bool hasCampaigns(const MyConfig& config) {
    // Both lists have to be present before either is measured: an empty native list beside one
    // interstitial passes, while a record lacking one of the lists is refused whatever the other
    // holds.
    return config.natives && config.interstitials &&
           (!config.natives->empty() || !config.interstitials->empty());
}

} // namespace

TevManager::TevManager() = default;
TevManager::~TevManager() = default;

// The distribution includes both ends, hence count - 1. The count must be at least 1, since 0 - 1
// wraps to the largest size_t; the callers here test for an empty list first.
size_t TevManager::randomIndex(size_t count) {
    std::uniform_int_distribution<size_t> index(0, count - 1);
    return index(engine().random());
}

// Works once per manager: a second call leaves everything as it was. The delegate is kept as a
// plain pointer and must outlive its use here. A fonts directory set beforehand wins over the
// argument.
void TevManager::Init(TevDelegate* userDelegate, std::string packageFonts) {
    if (state != SDK_STATE::NONE) {
        TevLogs::LogError("You already called TevManager.Init!");
        return;
    }
    if (fontsDirectory.empty()) fontsDirectory = std::move(packageFonts);
    // Set before the cache is read, because LoadPlacementsFromCache raises it to READY_CACHE on
    // success and otherwise leaves LOADING in force until HandleLoadingEnd.
    state = SDK_STATE::LOADING;
    nativePlacements.clear();
    fullscreenPlacements.clear();
    squarePlacements.clear();
    cache = std::make_unique<TevCache>(engine().service<platform::PreferenceStore>());
    tevdelegate = userDelegate;

    platform::SceneObject& object = sceneObject();
    downloader = &object.addComponent<TevDownloader>();
    imageDownloader = &object.addComponent<TevImageDownloader>();
    tracker = &object.addComponent<TevTracker>();
    appstoreHandler = std::make_unique<platform::StorePageOpener>();
    displayer = &object.addComponent<TevDisplayer>();

    // Comes after the tracker is added, as AddTrackingURLs drops the cached addresses when there
    // is no tracker. The result is kept so that HandleLoadingEnd does not announce readiness a
    // second time.
    readySent = LoadPlacementsFromCache();

    const bool android = TevTools::IsAndroid();
    TevLogs::Log(std::string("Using ") + (android ? "Android" : "iOs") + " ID for this session",
                 LogLevel::FEW_EVENTS);
    downloader->SetAppID(android ? androidAppID : appleAppID);
    // Follows SetAppID because the watch ends as soon as it finds neither a request nor an image
    // loading.
    WatchClock();

    // Last on purpose: the delegate may create placements from inside this call, and by now the
    // state, the lists and the components are all in place.
    if (readySent && tevdelegate) tevdelegate->SdkReady();
}

// Returns true only if the cached record parses and each placement finds its media. A record that
// does not parse is wiped, so the next start does not stumble over it again.
bool TevManager::LoadPlacementsFromCache() {
    TevLogs::Log("Checking cache...", LogLevel::ALL_EVENTS);
    MyConfig config = cache ? cache->LoadPreviousConfig() : MyConfig{};
    if (!hasCampaigns(config)) {
        TevLogs::Log("No cache found", LogLevel::ALL_EVENTS);
        return false;
    }
    TevLogs::Log("Found previous JSON, loading it", LogLevel::ALL_EVENTS);
    std::string error;
    std::optional<PlacementList> placements = TevConfigParser::Parse(config, true, &error);
    if (!placements) {
        TevLogs::LogError("TevManager - the cached configuration does not parse (" + error +
                          "); removing it");
        cache->Clear();
        TevLogs::Log("No cache found", LogLevel::ALL_EVENTS);
        return false;
    }
    AddTrackingURLs(config.link_impression, config.link_click);
    bool complete = true;
    // LoadFromCache stands to the left of && so that it runs for each placement, even after one
    // has failed. Swapped, the first miss would stop the rest from loading.
    for (const auto& placement : *placements)
        complete = placement->LoadFromCache() && complete;
    // The lists are filled even when some media is missing, but then the state stays LOADING and
    // createPlacement keeps refusing until the server's answer is in.
    SetLoadedPlacements(*placements, false);
    if (!complete) return false;
    state = SDK_STATE::READY_CACHE;
    return true;
}

void TevManager::WriteConfigToCache(const MyConfig& loadedConfig) {
    if (!cache) return;
    cache->WriteCurrentConfig(loadedConfig);
    TevLogs::Log("Loaded JSON put in cache", LogLevel::ALL_EVENTS);
}

void TevManager::SetLoadedPlacements(const PlacementList& loadedPlacements, bool fromServer) {
    // A session running from the cache keeps its lists, so placements the host already holds stay
    // the ones that the lookups and clicks find. The guard depends on READY_CACHE, so server
    // placements have to arrive before HandleLoadingEnd changes the state.
    if (fromServer && state == SDK_STATE::READY_CACHE) return;
    PlacementList squares, natives, fullscreens;
    for (const auto& placement : loadedPlacements) {
        switch (placement->GetPlacementType()) {
        case TevPlacementType::SQUARE:
            squares.push_back(placement);
            break;
        case TevPlacementType::NATIVE:
            natives.push_back(placement);
            break;
        // Anything neither square nor native counts as fullscreen, so a new placement type lands
        // in this list unless it gets its own case.
        default:
            fullscreens.push_back(placement);
            break;
        }
    }
    squarePlacements = std::move(squares);
    nativePlacements = std::move(natives);
    fullscreenPlacements = std::move(fullscreens);
}

void TevManager::AddTrackingURLs(const std::optional<std::string>& impressionURL,
                                 const std::optional<std::string>& clickURL) {
    if (tracker) tracker->SetURLs(impressionURL, clickURL);
}

// Moves to READY from LOADING and READY_CACHE alike. SdkReady goes out only if Init did not send
// it, and the flag is set before the call so that a nested end of loading cannot repeat it.
void TevManager::HandleLoadingEnd() {
    state = SDK_STATE::READY;
    if (!readySent && tevdelegate) {
        readySent = true;
        tevdelegate->SdkReady();
    }
}

void TevManager::HandleLoadingFailed() {
    // The state stays: with the cache in use SdkReady went out at Init, otherwise never.
}

// Starts loading for each placement of the name, not just the returned one, because the show calls
// choose among all of them later. The returned pointer serves as a handle to the name.
std::shared_ptr<TevPlacement> TevManager::createPlacement(Kind kind, const std::string& name) {
    if (state == SDK_STATE::NONE) {
        TevLogs::LogError(kNotInitialized);
        return nullptr;
    }
    if (state == SDK_STATE::LOADING) {
        TevLogs::LogError("Please wait for delegate.SdkReady() before creating placements");
        return nullptr;
    }
    const PlacementList& list = kind == Kind::Fullscreen ? fullscreenPlacements
                                : kind == Kind::Native   ? nativePlacements
                                                         : squarePlacements;
    // A copy: a ready callback may run inside this walk and change the lists.
    PlacementList matches;
    for (const auto& placement : list)
        if (placement->GetName() == name) matches.push_back(placement);
    TevDelegate* listener = tevdelegate;
    // Stays empty without a delegate, which the loop tests. The lambda holds the delegate's plain
    // pointer rather than the manager, so the delegate must live as long as a placement may still
    // call it.
    HandleReadyPlacement toDelegate;
    if (listener)
        toDelegate = [listener](const std::shared_ptr<TevPlacement>& ready) {
            listener->PlacementReady(ready);
        };
    for (size_t i = 0; i < matches.size(); ++i) {
        // Squares each report to the delegate and fullscreens only through the first match, so
        // three fullscreens of one name give one listener and three squares give three. Natives
        // get none here; GetNativeInfos sets theirs. The callback is set before LoadResources so
        // that a load finishing at once is still reported.
        if (toDelegate && (kind == Kind::Square || (kind == Kind::Fullscreen && i == 0)))
            matches[i]->SetResourceReadyCallback(toDelegate);
        if (imageDownloader) imageDownloader->LoadResources(matches[i]);
    }
    if (matches.empty()) {
        const char* label = kind == Kind::Fullscreen ? "Fullscreen placement "
                            : kind == Kind::Native   ? "Native placement "
                                                     : "Square placement ";
        TevLogs::LogError(label + name + " doesn't exist");
        return nullptr;
    }
    return matches.front();
}

std::shared_ptr<TevPlacement> TevManager::CreateFullscreenPlacement(const std::string& name) {
    return createPlacement(Kind::Fullscreen, name);
}

std::shared_ptr<TevPlacement> TevManager::CreateNativePlacement(const std::string& name) {
    return createPlacement(Kind::Native, name);
}

std::shared_ptr<TevPlacement> TevManager::CreateSquareVideoPlacement(const std::string& name) {
    return createPlacement(Kind::Square, name);
}

std::shared_ptr<TevPlacement> TevManager::ChoosePlacement(const PlacementList& possiblePlacements) {
    if (possiblePlacements.empty()) return nullptr;
    return possiblePlacements[randomIndex(possiblePlacements.size())];
}

// A fullscreen placement also needs the displayer's consent, and without a displayer none
// qualifies. Natives and squares are drawn by the host, so being ready and not failed is enough.
bool TevManager::showable(const TevPlacement& placement, bool fullscreen) const {
    if (!placement.IsReady() || placement.HasFailed()) return false;
    return !fullscreen || (displayer && displayer->CanShow(placement));
}

// Picks at random among the showable, unseen placements of the name. When none is left but some
// were seen, the seen flags are cleared and the round starts over. A null result with failed set
// means that the name is unknown or has nothing ready.
std::shared_ptr<TevPlacement> TevManager::chooseShown(const PlacementList& placements,
                                                      const std::string& name, bool& failed,
                                                      bool fullscreen) {
    failed = false;
    PlacementList candidates;
    bool seenExists = false, unreadyExists = false;
    for (const auto& placement : placements) {
        if (placement->GetName() != name) continue;
        // The order of tests matters: a failed placement counts as unready even if it was seen, so
        // it cannot trigger a refresh by itself. With one seen, one failed and one still loading,
        // the seen one causes the refresh and is the one chosen if it is still showable.
        if (placement->HasFailed())
            unreadyExists = true;
        else if (placement->AlreadySeen())
            seenExists = true;
        else if (showable(*placement, fullscreen))
            candidates.push_back(placement);
        else
            unreadyExists = true;
    }
    if (candidates.empty()) {
        if (seenExists) {
            TevLogs::Log("Refreshing all 'seen' flags for " + name + " placements", LogLevel::SOME_EVENTS);
            for (const auto& placement : placements) {
                if (placement->GetName() != name) continue;
                // Cleared for the whole name, including placements that cannot be shown now, so
                // that they all start the new round as unseen.
                placement->SetSeen(false);
                if (showable(*placement, fullscreen)) candidates.push_back(placement);
            }
        } else if (unreadyExists) {
            TevLogs::LogError("Cannot show placement " + name + " : no visual is ready");
            failed = true;
            return nullptr;
        } else {
            TevLogs::LogError("Cannot show : unknown placement '" + name + "'");
            failed = true;
            return nullptr;
        }
    }
    // After a refresh the list can still be empty, for instance when the displayer refuses each
    // one; ChoosePlacement then gives null while failed stays false.
    return ChoosePlacement(candidates);
}

// Returns false if a precondition fails or no candidate is left, otherwise the displayer's answer
// for the last placement tried. The placement drawn may be a namesake of the one passed in.
bool TevManager::ShowInterstitial(const std::shared_ptr<TevPlacement>& placement) {
    if (!placement) {
        TevLogs::LogError("Invalid placement");
        return false;
    }
    if (state == SDK_STATE::LOADING) {
        TevLogs::LogError("Please wait for delegate.SdkReady() before showing interstitial");
        return false;
    }
    if (state == SDK_STATE::NONE) {
        TevLogs::LogError(kNotInitialized);
        return false;
    }
    // A reachability service registered with the engine takes precedence; the system's own check
    // is used only when there is none.
    auto* reachability = engine().service<platform::NetworkReachability>();
    bool reachable =
        reachability ? reachability->isReachable() : platform::NetworkReachability::systemReachable();
    if (!reachable) {
        TevLogs::LogError("Without Internet, an interstitial click would lead nowhere : cancel show");
        return false;
    }
    if (displayer && displayer->PanelOnScreen()) {
        TevLogs::LogError("Cannot show placement " + placement->GetName() +
                          " : a cross-promotion panel is already on screen");
        return false;
    }
    if (!displayer) return false;
    // Shown all the same (the listener hears every step), but nothing reaches the screen.
    if (!displayer->CanDraw())
        TevLogs::LogWarning("Showing placement " + placement->GetName() +
                            " : the engine has no interface system to draw it on (add a platform::UISystem)");
    // A placement whose show fails right away is marked failed; the next one of the name is tried.
    for (;;) {
        // Each further turn requires that the last choice has been marked failed, and chooseShown
        // skips failed ones, so the loop ends after at most one try per placement of the name.
        // With two broken creatives and one good one, the third try at the latest succeeds or is
        // refused.
        bool failed = false;
        std::shared_ptr<TevPlacement> chosen =
            chooseShown(fullscreenPlacements, placement->GetName(), failed, true);
        if (!chosen) return false;
        // Sent for each attempt, so the delegate can hear WillShowAd for a placement that then
        // fails and again for its replacement. DidShowAd and the impression wait for the
        // displayer's callback.
        if (tevdelegate) tevdelegate->WillShowAd(chosen);
        // The callback can outlive the manager, so it holds a Ref that reads as null once the
        // manager is gone, and then does nothing.
        platform::Ref<TevManager> self(this);
        const bool accepted = displayer->ShowPlacement(chosen, [self, chosen] {
            TevManager* manager = self.get();
            if (!manager) return;
            if (manager->tevdelegate) manager->tevdelegate->DidShowAd(chosen);
            if (manager->tracker) manager->tracker->TrackImpression(chosen);
        });
        // A creative can fail inside the call (a video that does not open): then the next.
        if (!chosen->HasFailed()) return accepted;
    }
}

void TevManager::HandleFailedShow(const std::shared_ptr<TevPlacement>& placement, const std::string& why) {
    if (!placement) return;
    TevLogs::LogError("Placement " + placement->GetName() + ", ID " + std::to_string(placement->GetID()) +
                      " failed to show (" + why + "); it is skipped for this run");
    // This mark is what makes showable and chooseShown pass over the placement, and what sends
    // ShowInterstitial on to the next one.
    placement->MarkFailed();
    // Only the kit's own cache files: a local name set by hand may point anywhere.
    const std::string cacheDirectory = TevTools::CacheDirectory();
    // With an error code, remove reports trouble here instead of throwing; a file already gone or
    // still held open must not break the show that is moving on.
    std::error_code ec;
    for (const auto* path :
         {&placement->GetPortrait(), &placement->GetLandscape(), &placement->GetVideoPath()})
        if (*path && (*path)->starts_with(cacheDirectory) && (*path)->find("..") == std::string::npos)
            std::filesystem::remove(**path, ec);
}

void TevManager::WatchClock() {
    // One watch at a time, and none after the warning has gone out, so a host that steps too fast
    // reads it once per manager.
    if (m_watchingClock || m_clockWarned) return;
    m_watchingClock = true;
    startRoutine(watchClock());
}

// Compares the engine's clock with real time while a request or an image is pending. It checks
// once a frame and ends by itself when nothing is pending.
platform::Routine TevManager::watchClock() {
    const auto wallStart = std::chrono::steady_clock::now();
    const double engineStart = engine().time().realtimeSinceStartup;
    auto waiting = [this] {
        return (state == SDK_STATE::LOADING && downloader && downloader->IsRequesting()) ||
               (imageDownloader && !imageDownloader->currentLoadings.empty());
    };
    while (waiting()) {
        co_await platform::nextFrame();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double stepped = engine().time().realtimeSinceStartup - engineStart;
        // Half a second of real time must pass first, and the extra second absorbs start-up jumps.
        // At 0.5 s real the engine must have run more than 2 s, at 3 s more than 7 s.
        if (wall >= 0.5 && stepped > 2 * wall + 1) {
            TevLogs::LogWarning("TevManager - the engine ran " + std::to_string(static_cast<int>(stepped)) +
                                " s while " + std::to_string(static_cast<int>(wall + 0.5)) +
                                " s of real time passed; the kit waits on the network in real time, so "
                                "step the engine in real time or placements will seem never to get ready");
            m_clockWarned = true;
            break;
        }
    }
    m_watchingClock = false;
}

// Keeps media named by the given list and by the lists in use. Both are needed: when the session
// runs from the cache, SetLoadedPlacements ignores the server's list, and the placements on show
// may be missing from it.
void TevManager::RemoveUnconfiguredFiles(const PlacementList& configured) {
    TevFileCache::Paths keep;
    auto keepMediaOf = [&keep](const PlacementList& placements) {
        for (const auto& placement : placements)
            for (const auto* url : {&placement->GetIconURL(), &placement->GetPortraitURL(),
                                    &placement->GetLandscapeURL(), &placement->GetVideoURL()})
                if (*url) keep.insert(TevTools::FilenameFromURL(**url));
    };
    keepMediaOf(configured);
    keepMediaOf(fullscreenPlacements);
    keepMediaOf(nativePlacements);
    keepMediaOf(squarePlacements);
    // Files still being downloaded are spared too, so that the sweep does not delete one under its
    // writer.
    TevFileCache::RemoveAllBut(keep, imageDownloader ? imageDownloader->BusyFiles() : TevFileCache::Paths{});
}

std::optional<SquareInfos> TevManager::GetSquareVideoInfos(const std::shared_ptr<TevPlacement>& placement) {
    if (!placement) {
        TevLogs::LogError("Invalid native placement");
        return std::nullopt;
    }
    if (state == SDK_STATE::LOADING) {
        TevLogs::LogError("Please wait for delegate.SdkReady() before using natives");
        return std::nullopt;
    }
    if (state == SDK_STATE::NONE) {
        TevLogs::LogError(kNotInitialized);
        return std::nullopt;
    }
    bool failed = false;
    // Passes false for fullscreen, so the displayer is not asked: the host draws the square video
    // itself.
    std::shared_ptr<TevPlacement> chosen = chooseShown(squarePlacements, placement->GetName(), failed, false);
    if (!chosen) return std::nullopt;
    if (tevdelegate) tevdelegate->WillShowAd(chosen);
    // Handing out the infos counts as the showing, so the impression and the seen flag are set
    // here and the next call moves on to another placement of the name.
    if (tracker) tracker->TrackImpression(chosen);
    chosen->SetSeen(true);
    return chosen->GetSquareInfos();
}

void TevManager::trackAndMarkSeen(const PlacementList& chosen) {
    for (const auto& placement : chosen) {
        if (tracker) tracker->TrackImpression(placement);
        placement->SetSeen(true);
    }
}

// Calls back at once when enough natives of the name are ready; otherwise it parks the request and
// lets HandleNativeReady finish it. There is one parked request, so a later one that has to wait
// takes its place.
void TevManager::GetNativeInfos(const std::shared_ptr<TevPlacement>& placement, std::int32_t appCount,
                                HandleNativesInfos callback) {
    if (!placement) {
        TevLogs::LogError("Invalid native placement");
        return;
    }
    if (state == SDK_STATE::LOADING) {
        TevLogs::LogError("Please wait for delegate.SdkReady() before using natives");
        return;
    }
    if (state == SDK_STATE::NONE) {
        TevLogs::LogError(kNotInitialized);
        return;
    }
    PlacementList readyList, unreadyList;
    for (const auto& native : nativePlacements) {
        if (native->GetName() != placement->GetName()) continue;
        (native->IsReady() ? readyList : unreadyList).push_back(native);
    }
    // Widened to 64 bits so that a negative count compares as negative instead of turning into a
    // huge unsigned number.
    if (static_cast<std::int64_t>(readyList.size()) < appCount) {
        pendingNativeAskedCount = appCount;
        pendingNativeCallback = std::move(callback);
        pendingNativePlacement = placement;
        // Counting starts from those already ready: with 3 asked and 1 ready, the second native to
        // arrive brings the count to 3 and releases the request. The pending fields are filled
        // before the callbacks are set, because the callbacks read them.
        pendingNativeCount = static_cast<std::int32_t>(readyList.size());
        platform::Ref<TevManager> self(this);
        for (const auto& unready : unreadyList)
            unready->SetResourceReadyCallback([self](const std::shared_ptr<TevPlacement>& ready) {
                if (TevManager* manager = self.get()) manager->HandleNativeReady(ready);
            });
        return;
    }
    PlacementList chosen = ChooseNativePlacements(readyList, appCount);
    trackAndMarkSeen(chosen);
    if (callback) callback(placement, GetInfoList(chosen));
}

void TevManager::HandleNativeReady(const std::shared_ptr<TevPlacement>&) {
    pendingNativeCount += 1;
    // Tests for the exact count, so the request is released on the arrival that reaches it and
    // later arrivals fall through.
    if (pendingNativeCount != pendingNativeAskedCount || !pendingNativeCallback || !pendingNativePlacement)
        return;
    TevLogs::Log("At least enough natives should be ready", LogLevel::FEW_EVENTS);
    // Collected afresh from the current list instead of being remembered from the request, so
    // readiness is judged at this moment.
    PlacementList readyList;
    for (const auto& native : nativePlacements)
        if (native->GetName() == pendingNativePlacement->GetName() && native->IsReady())
            readyList.push_back(native);
    // Cleared before the host's callback runs: it may ask again.
    HandleNativesInfos callback = std::move(pendingNativeCallback);
    std::shared_ptr<TevPlacement> asked = std::move(pendingNativePlacement);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
    // test at the top relies on it being empty.
    pendingNativeCallback = nullptr;
    pendingNativePlacement.reset();
    trackAndMarkSeen(ChooseNativePlacements(readyList, pendingNativeAskedCount));
    // Every ready placement of the name, in list order; the impressions went to the drawn ones.
    callback(asked, GetInfoList(readyList));
}

// Draws unseen placements first and fills up with seen ones, at random within each group. Asked
// for 3 with 2 unseen and 4 seen, it returns both unseen ones and one of the seen. The result is
// shorter when too few exist and empty for a count of zero or less.
TevManager::PlacementList TevManager::ChooseNativePlacements(const PlacementList& possiblePlacements,
                                                             std::int32_t appCount) {
    PlacementList unseen, seen, result;
    for (const auto& placement : possiblePlacements)
        (placement->AlreadySeen() ? seen : unseen).push_back(placement);
    auto draw = [&](PlacementList& from) {
        while (!from.empty() && static_cast<std::int64_t>(result.size()) < appCount) {
            size_t index = randomIndex(from.size());
            result.push_back(from[index]);
            // Taking the drawn one out of the pool keeps the same placement from appearing twice
            // in one answer.
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
        }
    };
    draw(unseen);
    draw(seen);
    return result;
}

std::vector<AppInfos> TevManager::GetInfoList(const PlacementList& placementList) {
    std::vector<AppInfos> infos;
    for (const auto& placement : placementList)
        infos.push_back(placement->GetAppInfos(true));
    return infos;
}

void TevManager::HandleClickedAd(const std::shared_ptr<TevPlacement>& placement) {
    if (tevdelegate) tevdelegate->DidClickOnAd(placement);
    // The click is tracked only when GoToStore got as far as opening the page, so a placement with
    // an unusable store id reports none.
    if (GoToStore(placement) && tracker) tracker->TrackClick(placement);
}

void TevManager::HandleNativeClick(const AppInfos& appInfos) {
    // The host holds only the infos, so the placement is found again by matching them against the
    // current native list.
    HandleClickedAd(TevTools::FindPlacementsByInfos(nativePlacements, appInfos));
}

void TevManager::HandleVideoClick(const SquareInfos& appInfos) {
    HandleClickedAd(TevTools::FindPlacementsByInfos(squarePlacements, appInfos));
}

void TevManager::HandleClosedAd(const std::shared_ptr<TevPlacement>& placement) {
    if (tevdelegate) tevdelegate->DidCloseAd(placement);
}

// True means that the id was valid and was handed to the opener, not that the page appeared.
bool TevManager::GoToStore(const std::shared_ptr<TevPlacement>& placement) {
    if (!placement) {
        TevLogs::LogError("Could not open store");
        return false;
    }
    const AppInfos& app = placement->GetAppInfos(false);
    if (!appstoreHandler || !platform::StorePageOpener::isValidStoreId(app.storeId)) {
        TevLogs::LogError("Could not open store");
        return false;
    }
    TevLogs::Log("Go To Store : " + app.title + " ; ID " + app.storeId, LogLevel::ALL_EVENTS);
    appstoreHandler->open(app.storeId);
    return true;
}

} // namespace TevKit
