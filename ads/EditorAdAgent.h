// A simulated ad network inside the game: half a second after a request it shows an
// interstitial, a rewarded video or a banner built from the authored templates, and
// reports the same events a real network would. It is the facade's agent when the
// settings choose "simulated".
#pragma once

#include "ads/AdAgent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class SceneObject;
class Template;
} // namespace platform

namespace AdsManagement {

class EditorAdAgent;

// The agent's class-wide values (see EditorAdAgent::ClassState).
struct EditorAdAgentState {
    platform::Ref<EditorAdAgent> singleton;
};

class EditorAdAgent : public platform::Component, public AdAgent {
public:
    enum class BannerSize : int32_t { PHONE_BANNER = 0, TABLET_BANNER = 1, SMART_BANNER = 2 };
    enum class BannerPosition : int32_t { TOP = 0, BOTTOM = 1 };

    // The resource names of the ten templates, in the order Initialize loads them.
    static constexpr const char* TemplateNames[10] = {
        "EditorIniterstitial",          "EditorRewardedVideo",          "EditorPhoneBannerTop",
        "EditorPhoneBannerBottom",      "EditorTabletBannerTop",        "EditorTabletBannerBottom",
        "EditorPhoneSmartBannerTop",    "EditorPhoneSmartBannerBottom", "EditorTabletSmartBannerTop",
        "EditorTabletSmartBannerBottom"};

    EditorAdAgent();

    using ClassState = EditorAdAgentState;
    static inline ClassState s_classState;
    static void resetClassState() { s_classState = ClassState{}; }
    // The agent; made on an object "EditorAdAgent" that survives scene loads when there is none.
    static EditorAdAgent& singleton();

    float timeSinceLastInterstitial() const { return m_timeSinceLastInterstitial; }
    float timeSinceLastRewardedVideo() const { return m_timeSinceLastRewardedVideo; }

    bool Initialize();
    void ShowInterstitial(InterstitialCallback onEvent, const std::string& placementId);
    void ShowRewardedVideo(RewardedVideoCallback onEvent, const std::string& placementId);
    void ShowBanner(BannerPosition position, BannerSize size, BannerCallback onEvent);
    void HideBanner();
    void ResetTimer();

    // The simulated ads on screen, for tests and the overlay.
    platform::SceneObject* currentInterstitial() const { return m_currentInterstitial.get(); }
    platform::SceneObject* currentRewardedVideo() const { return m_currentRewardedVideo.get(); }
    platform::SceneObject* currentBanner() const { return m_currentBanner.get(); }

    // The facade's view of this agent.
    bool InitializeAgent() override { return Initialize(); }
    float agentTimeSinceLastInterstitial() const override { return m_timeSinceLastInterstitial; }
    float agentTimeSinceLastRewardedVideo() const override { return m_timeSinceLastRewardedVideo; }
    void ShowAgentInterstitial(InterstitialCallback onEvent, const std::string& placementId) override {
        ShowInterstitial(std::move(onEvent), placementId);
    }
    void ShowAgentRewardedVideo(RewardedVideoCallback onEvent, const std::string& placementId) override {
        ShowRewardedVideo(std::move(onEvent), placementId);
    }
    void ShowAgentBanner(bool top, bool smart, BannerCallback onEvent) override;
    void HideAgentBanner() override { HideBanner(); }
    void ResetAgentTimer() override { ResetTimer(); }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    bool isLandscape() const;
    bool isTabletFormat() const;
    bool templatesLoaded() const { return m_interstitialTemplate != nullptr; }
    platform::Routine openInterstitial(std::string placementId);
    platform::Routine openRewardedVideo(std::string placementId);
    void closeInterstitial(const platform::Ref<platform::SceneObject>& ad);
    void skipRewardedVideo(const platform::Ref<platform::SceneObject>& ad);
    void closeRewardedVideo(const platform::Ref<platform::SceneObject>& ad);
    void report(InterstitialEvent event) const;
    void report(RewardedVideoEvent event) const;

    const platform::Template* m_interstitialTemplate = nullptr;
    InterstitialCallback m_interstitialEventAction;
    platform::Ref<platform::SceneObject> m_currentInterstitial;
    const platform::Template* m_rewardedVideoTemplate = nullptr;
    RewardedVideoCallback m_rewardedVideoEventAction;
    platform::Ref<platform::SceneObject> m_currentRewardedVideo;
    const platform::Template* m_phoneBannerTopTemplate = nullptr;
    const platform::Template* m_phoneBannerBottomTemplate = nullptr;
    const platform::Template* m_tabletBannerTopTemplate = nullptr;
    const platform::Template* m_tabletBannerBottomTemplate = nullptr;
    const platform::Template* m_phoneSmartBannerTopTemplate = nullptr;
    const platform::Template* m_phoneSmartBannerBottomTemplate = nullptr;
    const platform::Template* m_tabletSmartBannerTopTemplate = nullptr;
    const platform::Template* m_tabletSmartBannerBottomTemplate = nullptr;
    platform::Ref<platform::SceneObject> m_currentBanner;
    BannerCallback m_bannerEventAction;
    float m_timeSinceLastInterstitial = -1;
    float m_timeSinceLastRewardedVideo = -1;
    bool m_isDuplicate = false;
};

} // namespace AdsManagement
