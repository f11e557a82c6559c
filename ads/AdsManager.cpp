/*
 * Passes ad requests to the one agent held in the class state, or gives fixed answers while there
 * is none. Full-screen requests go out with the caller's callback wrapped by watched, so that the
 * agent's reports first update the shared count of open ads and then reach the caller. Banner
 * reports come back through OnBannerEvent instead, which keeps the visible flag and tells the
 * listeners. SetAgent has to come before Initialize, since Initialize does nothing without an
 * agent and the ready checks need both.
 */
#include "ads/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <memory>

namespace AdsManagement {

float AdsManager::timeSinceLastInterstitial() {
    return s_classState.agent ? s_classState.agent->agentTimeSinceLastInterstitial() : -1.0f;
}

float AdsManager::timeSinceLastRewardedVideo() {
    return s_classState.agent ? s_classState.agent->agentTimeSinceLastRewardedVideo() : -1.0f;
}

bool AdsManager::isTabletFormat() {
    if (!platform::Engine::hasCurrent()) return false;
    const platform::Vector2 screen = platform::UISystem::screenSize(platform::Engine::current());
    return isTabletFormat(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Taking the longer side first gives the same answer however the device is held: 2048x1536 and
// 1536x2048 are both 1.33 and count as tablets, 1920x1080 is 1.78 and does not.
bool AdsManager::isTabletFormat(int width, int height) {
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    if (shortSide <= 0) return false;
    return static_cast<float>(longSide) / static_cast<float>(shortSide) < 1.4f;
}

// With an agent the facade is ready once the agent has initialised; without one, never.
bool AdsManager::isInterstitialReady() {
    return s_classState.agent && s_classState.isInitialized;
}
bool AdsManager::isRewardedVideoAvailable() {
    return s_classState.agent && s_classState.isInitialized;
}

void AdsManager::Initialize() {
    if (s_classState.agent) s_classState.isInitialized = s_classState.agent->InitializeAgent();
}

namespace {
// One request's view of the full-screen count: it opens at most once and goes once.
class FullscreenWatch {
public:
    // With two ads overlapping, the count goes 1, 2, 1, 0 and the event is raised at the first and
    // the last step alone.
    void opened() {
        if (m_open) return;
        m_open = true;
        if (++AdsManager::s_classState.openFullscreenAds == 1) AdsManager::onFullscreenAd.raise(true);
    }
    // A request that fails before opening was not counted, so it must not lower the count.
    void gone() {
        if (!m_open) return;
        m_open = false;
        if (--AdsManager::s_classState.openFullscreenAds == 0) AdsManager::onFullscreenAd.raise(false);
    }

private:
    bool m_open = false;
};

// The watch is shared because copying a std::function copies its target: the copies made for one
// request must see the same m_open. AdEvent is named by the caller, as it cannot be deduced from
// the callback.
template <class AdEvent, class Callback> Callback watched(const Callback& onEvent) {
    auto watch = std::make_shared<FullscreenWatch>();
    return [watch, onEvent](AdEvent event) {
        if (event == AdEvent::Opened) watch->opened();
        if (event == AdEvent::Closed || event == AdEvent::Failed) watch->gone();
        if (onEvent) onEvent(event);
    };
}
} // namespace

void AdsManager::ShowInterstitial(const InterstitialCallback& onEvent) {
    ShowInterstitial(std::string(), onEvent);
}

void AdsManager::ShowInterstitial(const std::string& placementId, const InterstitialCallback& onEvent) {
    if (s_classState.agent) {
        s_classState.agent->ShowAgentInterstitial(watched<InterstitialEvent>(onEvent), placementId);
        return;
    }
    if (onEvent) onEvent(InterstitialEvent::Failed);
}

bool AdsManager::isInterstitialPlacementCapped(const std::string&) {
    return false;
}

void AdsManager::ShowRewardedVideo(const RewardedVideoCallback& onEvent) {
    ShowRewardedVideo(std::string(), onEvent);
}

void AdsManager::ShowRewardedVideo(const std::string& placementId, const RewardedVideoCallback& onEvent) {
    if (s_classState.agent) {
        s_classState.agent->ShowAgentRewardedVideo(watched<RewardedVideoEvent>(onEvent), placementId);
        return;
    }
    if (onEvent) onEvent(RewardedVideoEvent::Failed);
}

bool AdsManager::isRewardedVideoPlacementCapped(const std::string&) {
    return false;
}

void AdsManager::ShowBannerBottom(bool smartBanner) {
    ShowBannerBottom(std::string(), smartBanner);
}

void AdsManager::ShowBannerBottom(const std::string&, bool smartBanner) {
    if (s_classState.agent)
        s_classState.agent->ShowAgentBanner(false, smartBanner, &AdsManager::OnBannerEvent);
}

void AdsManager::ShowBannerTop(bool smartBanner) {
    ShowBannerTop(std::string(), smartBanner);
}

void AdsManager::ShowBannerTop(const std::string&, bool smartBanner) {
    if (s_classState.agent)
        s_classState.agent->ShowAgentBanner(true, smartBanner, &AdsManager::OnBannerEvent);
}

// The flag is cleared even without an agent, which may have been removed while its banner was
// counted.
void AdsManager::HideBanner() {
    if (s_classState.agent) s_classState.agent->HideAgentBanner();
    s_classState.haveVisibleBanner = false;
}

void AdsManager::ResetTimer() {
    if (s_classState.agent) s_classState.agent->ResetAgentTimer();
}

void AdsManager::OnBannerEvent(BannerEvent adEvent) {
    // Only a load shows a banner; a dismissed one stays counted until HideBanner.
    if (adEvent == BannerEvent::Loaded) s_classState.haveVisibleBanner = true;
    if (onBannerEvent.hasListeners()) onBannerEvent.raise(adEvent);
}

// The pointer is not owned: an agent must withdraw itself with null before it dies, as
// EditorAdAgent does in onDestroy.
void AdsManager::SetAgent(AdAgent* agent) {
    s_classState.agent = agent;
    if (!agent) s_classState.isInitialized = false;
}

} // namespace AdsManagement
