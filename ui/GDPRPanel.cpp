/*
 * Forwards a press of the accept button to the start-up scene manager. The handler captures this,
 * so its subscription is dropped on destruction; without a button, nothing is subscribed.
 */
#include "ui/GDPRPanel.h"

#include "app/InitSceneManager.h"
#include "platform/core/Log.h"
#include "ui/PushButton.h"

namespace Game::UI {

void GDPRPanel::start() {
    if (PushButton* accept = m_acceptButton.get())
        m_acceptSubscription = accept->onClick.subscribe([this] { OnAcceptButtonPressed(); });
}

void GDPRPanel::onDestroy() {
    m_acceptSubscription.reset();
}

void GDPRPanel::OnAcceptButtonPressed() {
    InitScene::InitSceneManager* manager = m_initSceneManager.get();
    if (!manager) {
        platform::Log::error("GDPRPanel - no start-up scene manager to report the consent to");
        return;
    }
    manager->OnGDPRAccepted();
}

} // namespace Game::UI
