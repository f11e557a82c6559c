/*
 * Turns a press of the optional back button into the manager's Back, as the Escape key does, so
 * open popups are dealt with before the panel.
 */
#include "ui/framework/AUIPanel.h"

#include "ui/framework/AUIManager.h"
#include "ui/framework/PushButton.h"

namespace Game::UI {

void AUIPanel::awake() {
    if (PushButton* back = m_backButton.get())
        m_backSubscription = back->onClick.subscribe([this] { OnBackButtonPressed(); });
}

void AUIPanel::onDestroy() {
    m_backSubscription.reset();
}

void AUIPanel::OnBackButtonPressed() {
    if (AUIManager* manager = UIManager.get()) manager->Back();
}

} // namespace Game::UI
