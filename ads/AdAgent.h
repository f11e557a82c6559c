// What the ad facade asks of an ad network agent. The game ships without a network; the
// simulated agent implements this so that its ads can be seen in the real game.
#pragma once

#include "ads/AdsEvents.h"

#include <functional>
#include <string>

namespace AdsManagement {

using InterstitialCallback = std::function<void(InterstitialEvent)>;
using RewardedVideoCallback = std::function<void(RewardedVideoEvent)>;
using BannerCallback = std::function<void(BannerEvent)>;

class AdAgent {
public:
    // Loads what the agent needs; false when it cannot show anything.
    virtual bool InitializeAgent() = 0;
    virtual float agentTimeSinceLastInterstitial() const = 0;
    virtual float agentTimeSinceLastRewardedVideo() const = 0;
    virtual void ShowAgentInterstitial(InterstitialCallback onEvent, const std::string& placementId) = 0;
    virtual void ShowAgentRewardedVideo(RewardedVideoCallback onEvent, const std::string& placementId) = 0;
    // A banner at the top or the bottom; smart asks for the full-width kind.
    virtual void ShowAgentBanner(bool top, bool smart, BannerCallback onEvent) = 0;
    virtual void HideAgentBanner() = 0;
    virtual void ResetAgentTimer() = 0;

protected:
    ~AdAgent() = default;
};

} // namespace AdsManagement
