/*
 * Passes the accept button's click on as onAccepted, from start until onDestroy.
 */
#include "ui/initscene/GDPRPanel.h"

#include "platform/core/Log.h"
#include "ui/framework/PushButton.h"

namespace Game::UI {

void GDPRPanel::start() {
    if (PushButton* accept = m_acceptButton.get())
        m_acceptSubscription = accept->onClick.subscribe([this] { OnAcceptButtonPressed(); });
}

void GDPRPanel::onDestroy() {
    m_acceptSubscription.reset();
}

void GDPRPanel::OnAcceptButtonPressed() {
    // Without a listener the consent would be lost unnoticed, so the press is logged as an error
    // and has no other effect.
    if (!onAccepted.hasListeners()) {
        platform::Log::error("GDPRPanel - no start-up scene manager to report the consent to");
        return;
    }
    onAccepted.raise();
}

} // namespace Game::UI
