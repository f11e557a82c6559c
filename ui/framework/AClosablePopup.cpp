#include "ui/framework/AClosablePopup.h"

#include "ui/framework/PushButton.h"

namespace Game::UI {

PushButton* AClosablePopup::FocusedButton() const {
    return m_closeButton.get();
}

void AClosablePopup::awake() {
    AUIPopup::awake();
    if (PushButton* close = m_closeButton.get())
        m_closeSubscription = close->onClick.subscribe([this] { OnCloseButtonPressed(); });
}

void AClosablePopup::onDestroy() {
    m_closeSubscription.reset();
    AUIPopup::onDestroy();
}

void AClosablePopup::OnClose() {
    // Taken out before the call, so a callback that registers a new one keeps it.
    std::function<void()> callback = std::move(onClosed);
    onClosed = nullptr;
    if (callback) callback();
}

} // namespace Game::UI
