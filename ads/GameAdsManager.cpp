/*
 * Adds the game's own rules to the ad facade. A show request stores the caller's callback and
 * hands the facade a handler of this class; the handler mutes or restores the sound, counts a
 * reward where there is one, and then calls the stored callback. RequestReward sits on top and
 * boils the reports down to one yes or no. SetApplicationLink should come before Initialize, which
 * otherwise cannot set the first-interstitial flag.
 */
#include "ads/GameAdsManager.h"

#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "shared/GameConfig.h"

#include <memory>

namespace Game {

namespace {
platform::PreferenceStore* preferences() {
    return platform::Engine::hasCurrent() ? platform::Engine::current().service<platform::PreferenceStore>()
                                          : nullptr;
}

void setFirstInterstitial(bool value) {
    if (AdsApplicationLink* app = AdsManager::applicationLink())
        app->config().ads.isFirstInterstitial = value;
}

void mute(bool& mutedFlag) {
    mutedFlag = true;
    if (AdsApplicationLink* app = AdsManager::applicationLink()) app->MuteSound();
}

void unmute(bool& mutedFlag) {
    mutedFlag = false;
    if (AdsApplicationLink* app = AdsManager::applicationLink()) app->UnMuteSound();
}
} // namespace

void AdsManager::Initialize() {
    Facade::Initialize();
    setFirstInterstitial(true);
    Facade::onBannerEvent.add(&AdsManager::OnBannerEvent);
    const platform::PreferenceStore* store = preferences();
    totalRewardedViews = store ? store->getInt(TotalRewardedViewsKey, 0) : 0;
}

void AdsManager::ShowInterstitial(AdsManagement::InterstitialCallback onEvent) {
    // Cleared before the facade is asked, so a failed first interstitial still counts.
    setFirstInterstitial(false);
    // Stored before the facade is asked, because without an agent Failed comes back inside that
    // call.
    s_classState.interstitialCallback = std::move(onEvent);
    Facade::ShowInterstitial(&AdsManager::OnInterstitialEvent);
}

// Unlike the overload without a placement, this one leaves isFirstInterstitial as it is.
void AdsManager::ShowInterstitial(const std::string& placementId,
                                  AdsManagement::InterstitialCallback onEvent) {
    s_classState.interstitialCallback = std::move(onEvent);
    Facade::ShowInterstitial(placementId, &AdsManager::OnInterstitialEvent);
}

void AdsManager::ShowRewardedVideo(AdsManagement::RewardedVideoCallback onEvent) {
    s_classState.rewardedVideoCallback = std::move(onEvent);
    Facade::ShowRewardedVideo(&AdsManager::OnRewardedVideoEvent);
}

void AdsManager::ShowRewardedVideo(const std::string& placementId,
                                   AdsManagement::RewardedVideoCallback onEvent) {
    s_classState.rewardedVideoCallback = std::move(onEvent);
    Facade::ShowRewardedVideo(placementId, &AdsManager::OnRewardedVideoEvent);
}

// Closed restores the sound in any case, Failed only after an Opened: a request that fails before
// it opens has muted nothing, so the sound is left alone.
void AdsManager::OnInterstitialEvent(InterstitialEvent AdEvent) {
    switch (AdEvent) {
    case InterstitialEvent::Closed:
        unmute(s_classState.interstitialMuted);
        break;
    case InterstitialEvent::Opened:
        mute(s_classState.interstitialMuted);
        break;
    case InterstitialEvent::Failed:
        // An ad that fails once open would otherwise leave the game silent.
        if (s_classState.interstitialMuted) unmute(s_classState.interstitialMuted);
        break;
    }
    // A copy: the callback may start the next request, which replaces the stored one.
    if (AdsManagement::InterstitialCallback callback = s_classState.interstitialCallback) callback(AdEvent);
}

void AdsManager::OnRewardedVideoEvent(RewardedVideoEvent AdEvent) {
    switch (AdEvent) {
    case RewardedVideoEvent::Rewarded:
        // Counts on in memory even without a store; with one, the new total is written, so 4
        // becomes 5 in both.
        ++totalRewardedViews;
        // The store writes its file at its own time; no save here.
        if (platform::PreferenceStore* store = preferences())
            store->setInt(TotalRewardedViewsKey, totalRewardedViews);
        break;
    case RewardedVideoEvent::Closed:
        unmute(s_classState.rewardedVideoMuted);
        break;
    case RewardedVideoEvent::Opened:
        mute(s_classState.rewardedVideoMuted);
        break;
    case RewardedVideoEvent::Failed:
        if (s_classState.rewardedVideoMuted) unmute(s_classState.rewardedVideoMuted);
        break;
    }
    if (AdsManagement::RewardedVideoCallback callback = s_classState.rewardedVideoCallback) callback(AdEvent);
}

void AdsManager::OnBannerEvent(BannerEvent) {}

// The agent is checked as well, because with ads on but no agent RequestReward is answered by
// Failed and grants without a video.
bool AdsManager::RewardShowsVideo() {
    AdsApplicationLink* app = applicationLink();
    return app && app->config().application.enableAds && haveAdAgent();
}

// With the simulated agent, a video closed by its close button reports Rewarded, then Closed: the
// first answers true and the second is ignored. A skipped one reports Closed without Rewarded and
// answers false.
void AdsManager::RequestReward(const std::string& placementId, std::function<void(bool granted)> onResult) {
    AdsApplicationLink* app = applicationLink();
    if (!app || !app->config().application.enableAds) {
        if (onResult) onResult(true);
        return;
    }
    // One answer per request, whatever the network reports after it.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared through a pointer because OnRewardedVideoEvent calls a copy of the
    // callback; a flag held by value would be lost with each copy.
    auto answer = [answered, onResult](bool granted) {
        if (*answered) return;
        *answered = true;
        if (onResult) onResult(granted);
    };
    ShowRewardedVideo(placementId, [answer](RewardedVideoEvent event) {
        switch (event) {
        case RewardedVideoEvent::Rewarded:
            answer(true);
            break;
        case RewardedVideoEvent::Failed:
            answer(true);
            break;
        case RewardedVideoEvent::Closed:
            answer(false);
            break;
        case RewardedVideoEvent::Opened:
            break;
        }
    });
}

} // namespace Game
