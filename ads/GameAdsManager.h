// Game::AdsManager, the game's static front to the ad facade: it keeps the caller's
// callback for the current interstitial and rewarded video, mutes the sound while an ad is
// open, counts rewarded views in the preferences ("TotalRewardedViews") and clears the
// first-interstitial flag of the configuration. The application object registers itself
// with SetApplicationLink; until then the sound and the configuration are left alone.
#pragma once

#include "ads/AdsApplicationLink.h"
#include "ads/AdsManager.h"

#include <functional>
#include <string>

namespace Game {

// The policy's class-wide values (see AdsManager::ClassState).
struct GameAdsManagerState {
    int totalRewardedViews = 0;
    AdsManagement::InterstitialCallback interstitialCallback;
    AdsManagement::RewardedVideoCallback rewardedVideoCallback;
    AdsApplicationLink* application = nullptr;
    // Whether the sound is muted for an ad of that kind, so that a failure after the
    // opening restores it.
    bool interstitialMuted = false;
    bool rewardedVideoMuted = false;
};

class AdsManager {
public:
    using InterstitialEvent = AdsManagement::InterstitialEvent;
    using RewardedVideoEvent = AdsManagement::RewardedVideoEvent;
    using BannerEvent = AdsManagement::BannerEvent;
    using Facade = AdsManagement::AdsManager;

    using ClassState = GameAdsManagerState;
    static inline ClassState s_classState;
    static inline int& totalRewardedViews = s_classState.totalRewardedViews;
    static const AdsManagement::InterstitialCallback& interstitialCallback() {
        return s_classState.interstitialCallback;
    }
    static void setInterstitialCallback(AdsManagement::InterstitialCallback callback) {
        s_classState.interstitialCallback = std::move(callback);
    }
    static const AdsManagement::RewardedVideoCallback& rewardedVideoCallback() {
        return s_classState.rewardedVideoCallback;
    }
    static void setRewardedVideoCallback(AdsManagement::RewardedVideoCallback callback) {
        s_classState.rewardedVideoCallback = std::move(callback);
    }

    static constexpr const char* TotalRewardedViewsKey = "TotalRewardedViews";

    // --- pass-through to the facade ------------------------------------------------------
    static bool isInitialized() { return Facade::isInitialized(); }
    static bool haveAdAgent() { return Facade::haveAdAgent(); }
    static bool haveVisibleBanner() { return Facade::haveVisibleBanner(); }
    static float timeSinceLastInterstitial() { return Facade::timeSinceLastInterstitial(); }
    static float timeSinceLastRewardedVideo() { return Facade::timeSinceLastRewardedVideo(); }
    static bool isTabletFormat() { return Facade::isTabletFormat(); }
    static bool isInterstitialReady() { return Facade::isInterstitialReady(); }
    static bool isRewardedVideoAvailable() { return Facade::isRewardedVideoAvailable(); }
    static bool isInterstitialPlacementCapped(const std::string& placementid) {
        return Facade::isInterstitialPlacementCapped(placementid);
    }
    static bool isRewardedVideoPlacementCapped(const std::string& placementid) {
        return Facade::isRewardedVideoPlacementCapped(placementid);
    }
    static void ShowBannerBottom(bool smartBanner) { Facade::ShowBannerBottom(smartBanner); }
    static void ShowBannerBottom(const std::string& placementId, bool smartBanner) {
        Facade::ShowBannerBottom(placementId, smartBanner);
    }
    static void ShowBannerTop(bool smartBanner) { Facade::ShowBannerTop(smartBanner); }
    static void ShowBannerTop(const std::string& placementId, bool smartBanner) {
        Facade::ShowBannerTop(placementId, smartBanner);
    }
    static void HideBanner() { Facade::HideBanner(); }
    static void ResetTimer() { Facade::ResetTimer(); }

    // --- the policy's own ----------------------------------------------------------------
    static void Initialize();
    static void ShowInterstitial(AdsManagement::InterstitialCallback onEvent);
    static void ShowInterstitial(const std::string& placementId, AdsManagement::InterstitialCallback onEvent);
    static void ShowRewardedVideo(AdsManagement::RewardedVideoCallback onEvent);
    static void ShowRewardedVideo(const std::string& placementId,
                                  AdsManagement::RewardedVideoCallback onEvent);
    static void OnInterstitialEvent(InterstitialEvent AdEvent);
    static void OnRewardedVideoEvent(RewardedVideoEvent AdEvent);
    static void OnBannerEvent(BannerEvent AdEvent);

    // A reward the player earns by watching a rewarded video (the lose popup's continue).
    // With ads enabled in the configuration it asks for a rewarded video for placementId and
    // answers onResult once: true on Rewarded, false when the video closes without the
    // reward. With ads disabled, without an application object, or when the request fails,
    // it answers true: a missing ad never costs the player the reward. The answer may come
    // before this returns.
    static void RequestReward(const std::string& placementId, std::function<void(bool granted)> onResult);
    // Whether RequestReward would put a rewarded video on the screen now: ads on and an agent
    // that shows them (a button that pays with one says so).
    static bool RewardShowsVideo();

    static void SetApplicationLink(AdsApplicationLink* application) {
        s_classState.application = application;
    }
    static AdsApplicationLink* applicationLink() { return s_classState.application; }
    // Clears the class-wide state (tests build many runs in one process).
    static void resetClassState() { s_classState = ClassState{}; }
};

} // namespace Game
