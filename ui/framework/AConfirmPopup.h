// The two-button confirmation popup: accept and decline report to whoever opened it,
// and closing it by any means counts as declining.
#pragma once

#include "ui/framework/AClosablePopup.h"

#include <functional>

namespace Game::UI {

class AConfirmPopup : public AClosablePopup {
public:
    platform::Ref<PushButton> m_acceptButton;  // authored
    platform::Ref<PushButton> m_declineButton; // authored
    std::function<void()> onConfirm;
    std::function<void()> onDecline; // forgotten once called

    PushButton* confirmButton() const;
    PushButton* declineButton() const;
    // Enter accepts; the back key declines.
    PushButton* FocusedButton() const override;

    // Neither closes the popup: the opener decides what follows.
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();

protected:
    using AClosablePopup::AClosablePopup;
    void awake() override;
    void onDestroy() override;
    void onDisable() override;
    void OnClose() override;

private:
    platform::Subscription m_acceptSubscription;
    platform::Subscription m_declineSubscription;
};

} // namespace Game::UI
