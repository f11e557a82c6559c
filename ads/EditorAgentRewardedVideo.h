// The root component of the simulated rewarded video: its skip and close buttons call
// OnClickSkip and OnClickClose, and the placement id shows in its text element.
#pragma once

#include "ads/EditorAgentAdView.h"
#include "platform/core/Event.h"

namespace AdsManagement {

class EditorAgentRewardedVideo : public EditorAgentAdView {
public:
    platform::Event<> onSkip;
    platform::Event<> onClose;

    void OnClickSkip() { onSkip.raise(); }
    void OnClickClose() { onClose.raise(); }
};

} // namespace AdsManagement
