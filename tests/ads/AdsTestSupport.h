// What the ad suites share: an application link that records the policy's mutes, and a
// scripted network whose reports the test sends when it wants (the game has no network).
#pragma once

#include "ads/AdAgent.h"
#include "ads/AdsApplicationLink.h"
#include "ads/AdsManager.h"
#include "ads/GameAdsManager.h"
#include "shared/GameConfig.h"

#include <string>
#include <vector>

namespace corvel::test {

class RecordingApplication : public Game::AdsApplicationLink {
public:
    Game::GameConfig gameConfig;
    std::vector<std::string> sound; // "mute" / "unmute", in call order
    void MuteSound() override { sound.push_back("mute"); }
    void UnMuteSound() override { sound.push_back("unmute"); }
    Game::GameConfig& config() override { return gameConfig; }
    virtual ~RecordingApplication() = default;
};

class ScriptedNetwork : public AdsManagement::AdAgent {
public:
    AdsManagement::InterstitialCallback interstitial;
    AdsManagement::RewardedVideoCallback rewarded;
    std::vector<std::string> placements;
    bool InitializeAgent() override { return true; }
    float agentTimeSinceLastInterstitial() const override { return 4; }
    float agentTimeSinceLastRewardedVideo() const override { return 5; }
    void ShowAgentInterstitial(AdsManagement::InterstitialCallback onEvent,
                               const std::string& placementId) override {
        interstitial = std::move(onEvent);
        placements.push_back(placementId);
    }
    void ShowAgentRewardedVideo(AdsManagement::RewardedVideoCallback onEvent,
                                const std::string& placementId) override {
        rewarded = std::move(onEvent);
        placements.push_back(placementId);
    }
    void ShowAgentBanner(bool, bool, AdsManagement::BannerCallback onEvent) override {
        onEvent(AdsManagement::BannerEvent::Loaded);
    }
    void HideAgentBanner() override {}
    void ResetAgentTimer() override {}
    virtual ~ScriptedNetwork() = default;
};

// Both ad classes' class-wide state is fresh for each test and cleared after it.
struct AdsStateReset {
    AdsStateReset() { clear(); }
    ~AdsStateReset() { clear(); }
    static void clear() {
        AdsManagement::AdsManager::resetClassState();
        Game::AdsManager::resetClassState();
    }
};

} // namespace corvel::test
