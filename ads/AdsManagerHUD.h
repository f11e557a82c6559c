// The ad test overlay: buttons on the debug GUI that drive the ad facade directly, and a
// log line for every report. Place it on an object; it draws while enabled.
#pragma once

#include "ads/AdsEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace AdsManagement {

class AdsManagerHUD : public platform::Component {
public:
    int padding = 10;
    int elementWidth = 0;
    int elemHeight = 0;
    int xpos = 0;
    int ypos = 0;
    int spacing = 5;
    bool isVideoLoading = false;
    bool isVideoDisplaying = false;

    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowBanner(bool smart);
    void HideBanner();
    void OnInterstitialEvent(InterstitialEvent adEvent);
    void OnRewardedEvent(RewardedVideoEvent adEvent);

    // One pass of the debug GUI.
    void OnGUI();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The simulated agent shows its ads inside the game, as an editor would: the overlay
    // then steps aside while an ad is up.
    static bool runsInsideEditor();
    platform::Subscription m_guiSubscription;
};

} // namespace AdsManagement
