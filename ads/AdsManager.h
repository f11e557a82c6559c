// The static facade between the game and an ad network. Without an agent every answer is
// fixed: show requests report Failed at once, nothing is ever ready, banner requests do
// nothing. An agent set with SetAgent (the simulated one, chosen in the settings) takes
// the requests instead. Whoever asks for a full-screen ad, the facade tells onFullscreenAd
// when the first one opens and when the last one goes, so the game can stand still behind it.
#pragma once

#include "ads/AdAgent.h"
#include "ads/AdsEvents.h"
#include "platform/core/Event.h"

#include <string>

namespace AdsManagement {

// The facade's class-wide values (see AdsManager::ClassState).
struct AdsManagerState {
    platform::Event<BannerEvent> onBannerEvent;
    platform::Event<bool> onFullscreenAd;
    int openFullscreenAds = 0;
    bool isInitialized = false;
    bool haveVisibleBanner = false;
    AdAgent* agent = nullptr;
};

class AdsManager {
public:
    using ClassState = AdsManagerState;
    static inline ClassState s_classState;
    // Listeners for banner events; subscribe and unsubscribe through the event itself.
    static inline platform::Event<BannerEvent>& onBannerEvent = s_classState.onBannerEvent;
    // True when an interstitial or a rewarded video opens over the game, false when the last
    // one open closes or fails; heard before the requester's own callback.
    static inline platform::Event<bool>& onFullscreenAd = s_classState.onFullscreenAd;
    static bool isFullscreenAdOpen() { return s_classState.openFullscreenAds > 0; }

    static bool isInitialized() { return s_classState.isInitialized; }
    static bool haveAdAgent() { return s_classState.agent != nullptr; }
    static bool haveVisibleBanner() { return s_classState.haveVisibleBanner; }
    static float timeSinceLastInterstitial();
    static float timeSinceLastRewardedVideo();
    // Long side over short side below 1.4, read from the screen on every call.
    static bool isTabletFormat();
    static bool isTabletFormat(int width, int height);

    static bool isInterstitialReady();
    static bool isRewardedVideoAvailable();
    static void Initialize();
    static void ShowInterstitial(const InterstitialCallback& onEvent);
    static void ShowInterstitial(const std::string& placementId, const InterstitialCallback& onEvent);
    static bool isInterstitialPlacementCapped(const std::string& placementid);
    static void ShowRewardedVideo(const RewardedVideoCallback& onEvent);
    static void ShowRewardedVideo(const std::string& placementId, const RewardedVideoCallback& onEvent);
    static bool isRewardedVideoPlacementCapped(const std::string& placementid);
    static void ShowBannerBottom(bool smartBanner);
    static void ShowBannerBottom(const std::string& placementId, bool smartBanner);
    static void ShowBannerTop(bool smartBanner);
    static void ShowBannerTop(const std::string& placementId, bool smartBanner);
    static void HideBanner();
    static void ResetTimer();
    // A banner report from an agent.
    static void OnBannerEvent(BannerEvent adEvent);

    // The agent that takes the requests from now on; null goes back to the fixed answers.
    static void SetAgent(AdAgent* agent);
    static AdAgent* agent() { return s_classState.agent; }
    // Clears the class-wide state (tests build many runs in one process).
    static void resetClassState() { s_classState = ClassState{}; }
};

} // namespace AdsManagement
