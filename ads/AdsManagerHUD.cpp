/*
 * Redraws the whole overlay on each GUI pass, working out the layout afresh and then choosing
 * between nothing, a LOADING label, a lone Initialize button and the ad buttons. A show button
 * raises isVideoLoading and asks the facade; the reports that come back through the callbacks
 * lower it again. Interstitials and rewarded videos share the same two flags.
 */
#include "ads/AdsManagerHUD.h"

#include "ads/AdsManager.h"
#include "ads/EditorAdAgent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/ImmediateGui.h"

#include <algorithm>

namespace AdsManagement {

using platform::Log;

// The handler holds a bare this, so the subscription is kept in a member for onDisable to drop.
// Without a debug GUI nothing is subscribed.
void AdsManagerHUD::onEnable() {
    if (platform::ImmediateGui* gui = platform::ImmediateGui::of(engine()))
        m_guiSubscription = gui->onGui.subscribe([this] { OnGUI(); });
}

void AdsManagerHUD::onDisable() {
    m_guiSubscription.reset();
}

// With no agent set the cast of null gives null, so the answer is false.
bool AdsManagerHUD::runsInsideEditor() {
    return dynamic_cast<EditorAdAgent*>(AdsManager::agent()) != nullptr;
}

void AdsManagerHUD::OnGUI() {
    platform::ImmediateGui* gui = platform::ImmediateGui::of(engine());
    if (!gui) return;
    const int width = gui->screenWidth(), height = gui->screenHeight();
    elementWidth = width - 2 * padding;
    xpos = ypos = padding;
    // The longer side sets the row height in either orientation. At 1920x1080 with the default
    // padding and spacing, rows are 128 high and 1900 wide, the first at y 10 and the second at 10
    // + 128 + 5 = 143.
    elemHeight = std::max(width, height) / 15;
    const platform::GuiStyle labelStyle{elemHeight / 2, platform::GuiAlignment::MiddleLeft, false};
    const platform::GuiStyle buttonStyle{elemHeight / 2, platform::GuiAlignment::MiddleCenter, false};
    // Each call moves ypos down one row, so call it once for each button, in drawing order.
    auto row = [&] {
        const platform::Rect rect{static_cast<float>(xpos), static_cast<float>(ypos),
                                  static_cast<float>(elementWidth), static_cast<float>(elemHeight)};
        ypos += elemHeight + spacing;
        return rect;
    };

    if (isVideoDisplaying && runsInsideEditor()) return;
    // Opened does not clear isVideoLoading, so with an agent other than the simulated one the
    // label stays until Closed or Failed.
    if (isVideoLoading) {
        platform::GuiStyle loading = labelStyle;
        loading.bold = true;
        loading.alignment = platform::GuiAlignment::MiddleCenter;
        gui->label({0, 0, static_cast<float>(width), static_cast<float>(height)}, "LOADING", loading);
        return;
    }
    // With an agent selected the show buttons are reachable even before anyone initialised.
    if (!AdsManager::isInitialized() && !AdsManager::haveAdAgent()) {
        if (gui->button(row(), "Initialize", buttonStyle)) AdsManager::Initialize();
        return;
    }
    if (gui->button(row(), "Show Interstitial", buttonStyle)) ShowInterstitial();
    if (gui->button(row(), "Show Rewarded Video", buttonStyle)) ShowRewardedVideo();
    // Read on every pass, so the buttons swap once a banner has loaded or been hidden.
    if (AdsManager::haveVisibleBanner()) {
        if (gui->button(row(), "Hide banner", buttonStyle)) HideBanner();
    } else {
        if (gui->button(row(), "Show Banner", buttonStyle)) ShowBanner(false);
        if (gui->button(row(), "Show Smart Banner", buttonStyle)) ShowBanner(true);
    }
}

void AdsManagerHUD::ShowInterstitial() {
    // Must be set before the facade is asked: with no agent, Failed arrives inside that call and
    // clears the flag. Set afterwards, it would leave the overlay stuck on LOADING.
    isVideoLoading = true;
    // The overlay may be gone by the time the ad reports.
    platform::Ref<AdsManagerHUD> self(this);
    AdsManager::ShowInterstitial([self](InterstitialEvent e) {
        if (self) self->OnInterstitialEvent(e);
    });
}

void AdsManagerHUD::ShowRewardedVideo() {
    isVideoLoading = true;
    platform::Ref<AdsManagerHUD> self(this);
    AdsManager::ShowRewardedVideo([self](RewardedVideoEvent e) {
        if (self) self->OnRewardedEvent(e);
    });
}

void AdsManagerHUD::ShowBanner(bool smart) {
    AdsManager::ShowBannerBottom(smart);
}

void AdsManagerHUD::HideBanner() {
    AdsManager::HideBanner();
}

void AdsManagerHUD::OnInterstitialEvent(InterstitialEvent adEvent) {
    switch (adEvent) {
    case InterstitialEvent::Opened:
        Log::info("Interstitial Opened");
        isVideoDisplaying = true;
        break;
    case InterstitialEvent::Closed:
        Log::info("Interstitial Closed");
        isVideoLoading = isVideoDisplaying = false;
        break;
    case InterstitialEvent::Failed:
        Log::info("Interstitial Failed");
        isVideoLoading = false;
        break;
    }
}

void AdsManagerHUD::OnRewardedEvent(RewardedVideoEvent adEvent) {
    switch (adEvent) {
    case RewardedVideoEvent::Opened:
        Log::info("Rewarded video Opened");
        isVideoDisplaying = true;
        break;
    case RewardedVideoEvent::Closed:
        Log::info("Rewarded video Closed");
        isVideoLoading = isVideoDisplaying = false;
        break;
    // Changes no flag, since the simulated agent follows it with Closed, which clears both.
    case RewardedVideoEvent::Rewarded:
        Log::info("Rewarded video Rewarded");
        break;
    case RewardedVideoEvent::Failed:
        Log::info("Rewarded video Failed");
        isVideoLoading = false;
        break;
    }
}

} // namespace AdsManagement
