#include "ui/framework/UISounds.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Game::UI {

void UISounds::awake() {
    if (singleton && singleton != this) {
        // Only the component goes: the object may carry the canvas or other parts.
        platform::Log::warning("UISounds - a second instance destroys itself");
        engine().destroy(*this);
        return;
    }
    singleton = this;
}

void UISounds::onDestroy() {
    if (singleton == this) singleton = nullptr;
}

void UISounds::PlayClickSound() {
    if (singleton) singleton->playClick();
}

void UISounds::playClick() {
    ++m_clickCount;
    if (m_clickSound) m_clickSound();
}

} // namespace Game::UI
