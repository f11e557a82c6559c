// A popup the back key and its own close button may close; whoever opens it can ask to be
// told once when it closes.
#pragma once

#include "ui/framework/AUIPopup.h"

#include <functional>

namespace Game::UI {

class PushButton;

class AClosablePopup : public AUIPopup {
public:
    platform::Ref<PushButton> m_closeButton; // authored, optional
    // Called at the next close, then forgotten: each registration fires once.
    std::function<void()> onClosed;

    void OnCloseButtonPressed() { Close(); }
    bool IsClosable() const override { return true; }
    PushButton* FocusedButton() const override;

protected:
    using AUIPopup::AUIPopup;
    void awake() override;
    void onDestroy() override;
    void OnClose() override;

private:
    platform::Subscription m_closeSubscription;
};

} // namespace Game::UI
