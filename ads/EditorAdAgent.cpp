/*
 * Plays an ad network with objects made from templates inside the game. A full-screen request
 * stores its callback and starts a routine that waits, instantiates the ad, ties its buttons to
 * the close handlers and reports Opened; the handlers then destroy the ad and report through the
 * stored callback. A banner is made at once, without the wait, and stays until HideBanner. Show
 * requests load the templates themselves when Initialize has not run.
 */
#include "ads/EditorAdAgent.h"

#include "ads/AdsManager.h"
#include "ads/EditorAgentInterstitial.h"
#include "ads/EditorAgentRewardedVideo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace AdsManagement {

using platform::Ref;
using platform::SceneObject;

namespace {
// On the wall clock, as a network is: an ad asked for while the game stands still still comes.
constexpr double ShowDelay = 0.5;
} // namespace

EditorAdAgent::EditorAdAgent() : Component(platform::TickUpdate) {}

EditorAdAgent& EditorAdAgent::singleton() {
    if (EditorAdAgent* agent = s_classState.singleton.get()) return *agent;
    SceneObject& object = platform::Engine::current().createObject("EditorAdAgent");
    return object.addComponent<EditorAdAgent>();
}

// The first agent to wake stays; a later one destroys its whole object and is marked so that
// onDestroy leaves the facade alone.
void EditorAdAgent::awake() {
    if (s_classState.singleton) {
        m_isDuplicate = true;
        engine().destroy(sceneObject());
        return;
    }
    s_classState.singleton = Ref<EditorAdAgent>(this);
    engine().dontDestroyOnLoad(sceneObject());
}

// The facade holds a bare pointer, which would dangle if this agent went without clearing it.
void EditorAdAgent::onDestroy() {
    if (m_isDuplicate) return;
    if (AdsManager::agent() == this) AdsManager::SetAgent(nullptr);
}

// A negative time means that none is running yet: -1 stays -1 until a close or a reset sets 0, and
// from there the frame times add up.
void EditorAdAgent::update() {
    const float dt = engine().time().deltaTime;
    if (m_timeSinceLastInterstitial >= 0) m_timeSinceLastInterstitial += dt;
    if (m_timeSinceLastRewardedVideo >= 0) m_timeSinceLastRewardedVideo += dt;
}

bool EditorAdAgent::isLandscape() const {
    const platform::Vector2 screen = platform::UISystem::screenSize(engine());
    return screen.y < screen.x;
}

bool EditorAdAgent::isTabletFormat() const {
    return AdsManager::isTabletFormat();
}

// Returns true even when templates are missing. The gap shows later: a full-screen request without
// its template reports Failed, a banner is just not made.
bool EditorAdAgent::Initialize() {
    const platform::TemplateLibrary& library = engine().templates();
    // The order must match TemplateNames, since entry i here is loaded by name i there.
    const platform::Template** fields[10] = {
        &m_interstitialTemplate,           &m_rewardedVideoTemplate,          &m_phoneBannerTopTemplate,
        &m_phoneBannerBottomTemplate,      &m_tabletBannerTopTemplate,        &m_tabletBannerBottomTemplate,
        &m_phoneSmartBannerTopTemplate,    &m_phoneSmartBannerBottomTemplate, &m_tabletSmartBannerTopTemplate,
        &m_tabletSmartBannerBottomTemplate};
    for (size_t i = 0; i < 10; ++i) {
        *fields[i] = library.find(TemplateNames[i]);
        if (!*fields[i])
            platform::Log::warning(std::string("EditorAdAgent - no template ") + TemplateNames[i]);
    }
    return true;
}

// Calls a copy, because the callback may ask for another ad and so replace the stored function
// while it is still running.
void EditorAdAgent::report(InterstitialEvent event) const {
    if (InterstitialCallback callback = m_interstitialEventAction) callback(event);
}

void EditorAdAgent::report(RewardedVideoEvent event) const {
    if (RewardedVideoCallback callback = m_rewardedVideoEventAction) callback(event);
}

void EditorAdAgent::ShowInterstitial(InterstitialCallback onEvent, const std::string& placementId) {
    // The overlay may ask before anyone initialised the facade.
    if (!templatesLoaded()) Initialize();
    m_interstitialEventAction = std::move(onEvent);
    startRoutine(openInterstitial(placementId));
}

// The id is taken by value: the routine goes on after the caller has returned, when a reference
// could point to a dead string.
platform::Routine EditorAdAgent::openInterstitial(std::string placementId) {
    co_await platform::waitSecondsRealtime(ShowDelay);
    if (!m_interstitialTemplate) {
        report(InterstitialEvent::Failed);
        co_return;
    }
    SceneObject& object = engine().instantiate(*m_interstitialTemplate);
    const Ref<SceneObject> ad(object);
    m_currentInterstitial = ad;
    if (auto* view = object.getComponent<EditorAgentInterstitial>()) {
        // Each ad's close acts on that ad: a second one may be up by then.
        view->onClose.add([this, ad] { closeInterstitial(ad); });
        view->setPlacementId(placementId);
    }
    // Reported last, so that a callback already finds the ad in currentInterstitial with its close
    // button tied up.
    report(InterstitialEvent::Opened);
}

void EditorAdAgent::closeInterstitial(const Ref<SceneObject>& ad) {
    SceneObject* object = ad.get();
    if (!object || object->isDestroying()) return; // this ad has closed already
    engine().destroy(*object);
    // A newer ad may have taken this place, and it has to stay.
    if (m_currentInterstitial == ad) m_currentInterstitial = nullptr;
    report(InterstitialEvent::Closed);
    m_timeSinceLastInterstitial = 0;
}

void EditorAdAgent::ShowRewardedVideo(RewardedVideoCallback onEvent, const std::string& placementId) {
    if (!templatesLoaded()) Initialize();
    m_rewardedVideoEventAction = std::move(onEvent);
    startRoutine(openRewardedVideo(placementId));
}

platform::Routine EditorAdAgent::openRewardedVideo(std::string placementId) {
    co_await platform::waitSecondsRealtime(ShowDelay);
    if (!m_rewardedVideoTemplate) {
        report(RewardedVideoEvent::Failed);
        co_return;
    }
    SceneObject& object = engine().instantiate(*m_rewardedVideoTemplate);
    const Ref<SceneObject> ad(object);
    m_currentRewardedVideo = ad;
    if (auto* view = object.getComponent<EditorAgentRewardedVideo>()) {
        view->onSkip.add([this, ad] { skipRewardedVideo(ad); });
        view->onClose.add([this, ad] { closeRewardedVideo(ad); });
        view->setPlacementId(placementId);
    }
    report(RewardedVideoEvent::Opened);
}

// Skipping reports Closed without Rewarded and leaves the time since the last rewarded video as it
// was.
void EditorAdAgent::skipRewardedVideo(const Ref<SceneObject>& ad) {
    SceneObject* object = ad.get();
    if (!object || object->isDestroying()) return; // this ad has closed already
    engine().destroy(*object);
    if (m_currentRewardedVideo == ad) m_currentRewardedVideo = nullptr;
    report(RewardedVideoEvent::Closed);
}

void EditorAdAgent::closeRewardedVideo(const Ref<SceneObject>& ad) {
    SceneObject* object = ad.get();
    if (!object || object->isDestroying()) return; // this ad has closed already
    engine().destroy(*object);
    if (m_currentRewardedVideo == ad) m_currentRewardedVideo = nullptr;
    // Rewarded has to come before Closed: Game::AdsManager::RequestReward keeps the first answer,
    // and Closed alone means no reward.
    report(RewardedVideoEvent::Rewarded);
    report(RewardedVideoEvent::Closed);
    m_timeSinceLastRewardedVideo = 0;
}

void EditorAdAgent::ShowBanner(BannerPosition position, BannerSize size, BannerCallback onEvent) {
    // One banner at a time: while one is up, a request is dropped along with its callback.
    if (m_currentBanner) return;
    if (!templatesLoaded()) Initialize();
    const bool top = position == BannerPosition::TOP;
    if (!top && position != BannerPosition::BOTTOM) return;
    m_bannerEventAction = std::move(onEvent);
    const platform::Template* chosen = nullptr;
    switch (size) {
    case BannerSize::PHONE_BANNER:
        chosen = top ? m_phoneBannerTopTemplate : m_phoneBannerBottomTemplate;
        break;
    case BannerSize::TABLET_BANNER:
        chosen = top ? m_tabletBannerTopTemplate : m_tabletBannerBottomTemplate;
        break;
    case BannerSize::SMART_BANNER:
        // For a smart banner at the top, 2048x1536 takes the tablet smart template, 1920x1080 the
        // phone smart one and 1080x1920 the plain phone one.
        if (isTabletFormat())
            chosen = top ? m_tabletSmartBannerTopTemplate : m_tabletSmartBannerBottomTemplate;
        else if (isLandscape())
            chosen = top ? m_phoneSmartBannerTopTemplate : m_phoneSmartBannerBottomTemplate;
        else // a phone held upright shows the plain phone banner
            chosen = top ? m_phoneBannerTopTemplate : m_phoneBannerBottomTemplate;
        break;
    default:
        return;
    }
    if (!chosen) return;
    SceneObject& object = engine().instantiate(*chosen);
    // Keeps the banner across scene loads; the full-screen ads do not ask for this.
    engine().dontDestroyOnLoad(object);
    m_currentBanner = Ref<SceneObject>(object);
    if (BannerCallback callback = m_bannerEventAction) callback(BannerEvent::Loaded);
}

void EditorAdAgent::HideBanner() {
    SceneObject* banner = m_currentBanner.get();
    if (!banner) return;
    engine().destroy(*banner);
    m_currentBanner = nullptr;
}

// Restarts the interstitial time alone, and from 0 rather than -1, so it counts even if no ad has
// been shown.
void EditorAdAgent::ResetTimer() {
    m_timeSinceLastInterstitial = 0;
}

// Smart wins over the tablet test here; ShowBanner makes that test itself for smart banners.
void EditorAdAgent::ShowAgentBanner(bool top, bool smart, BannerCallback onEvent) {
    const BannerSize size = smart              ? BannerSize::SMART_BANNER
                            : isTabletFormat() ? BannerSize::TABLET_BANNER
                                               : BannerSize::PHONE_BANNER;
    ShowBanner(top ? BannerPosition::TOP : BannerPosition::BOTTOM, size, std::move(onEvent));
}

} // namespace AdsManagement
