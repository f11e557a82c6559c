/*
 * Turns clicks on the two buttons into calls to the opener's callbacks, and a Close() into a
 * decline. onDecline is taken out before it runs, so a decline callback that itself closes the
 * popup is not called a second time from OnClose(). onConfirm stays set until the popup is
 * disabled.
 */
#include "ui/framework/AConfirmPopup.h"

#include "ui/framework/PushButton.h"

namespace Game::UI {

PushButton* AConfirmPopup::confirmButton() const {
    return m_acceptButton.get();
}

PushButton* AConfirmPopup::declineButton() const {
    return m_declineButton.get();
}

PushButton* AConfirmPopup::FocusedButton() const {
    return m_acceptButton.get();
}

void AConfirmPopup::awake() {
    AClosablePopup::awake();
    if (PushButton* accept = m_acceptButton.get())
        m_acceptSubscription = accept->onClick.subscribe([this] { OnAcceptButtonPressed(); });
    if (PushButton* decline = m_declineButton.get())
        m_declineSubscription = decline->onClick.subscribe([this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::onDestroy() {
    m_acceptSubscription.reset();
    m_declineSubscription.reset();
    AClosablePopup::onDestroy();
}

void AConfirmPopup::onDisable() {
    // Cleared before the base announces the closing, so a callback set by a listener of that event
    // is kept.
    onConfirm = nullptr;
    onDecline = nullptr;
    AClosablePopup::onDisable();
}

void AConfirmPopup::OnAcceptButtonPressed() {
    if (onConfirm) onConfirm();
}

void AConfirmPopup::OnDeclineButtonPressed() {
    // Taken out first: the callback may open the popup again and leave a new one.
    std::function<void()> callback = std::move(onDecline);
    onDecline = nullptr;
    if (callback) callback();
}

void AConfirmPopup::OnClose() {
    OnDeclineButtonPressed();
    AClosablePopup::OnClose();
}

} // namespace Game::UI
