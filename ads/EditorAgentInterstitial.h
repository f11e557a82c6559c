// The root component of the simulated interstitial: its close button calls OnClickClose,
// and the placement id shows in its text element.
#pragma once

#include "ads/EditorAgentAdView.h"
#include "platform/core/Event.h"

namespace AdsManagement {

class EditorAgentInterstitial : public EditorAgentAdView {
public:
    platform::Event<> onClose;

    void OnClickClose() { onClose.raise(); }
};

} // namespace AdsManagement
