/*
 * Turns popup events and button clicks into calls of the callbacks set from outside, each skipped
 * while unset. The first instance to awake in an engine registers itself as the live one, which
 * the static accessors look up. The popup subscriptions and the open count last only from enable
 * to disable.
 */
#include "ui/framework/UISounds.h"

#include "platform/core/Engine.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "ui/framework/AUIPopup.h"

namespace Game::UI {

UISounds* UISounds::of(const platform::Engine& engine) {
    return platform::LiveInstance<UISounds>::in(engine);
}

UISounds* UISounds::singleton() {
    return platform::LiveInstance<UISounds>::current();
}

void UISounds::awake() {
    if (UISounds* live = of(engine()); live && live != this) {
        // Only the component goes: the object may carry the canvas or other parts.
        platform::Log::warning("UISounds - a second instance destroys itself");
        engine().destroy(*this);
        return;
    }
    platform::LiveInstance<UISounds>::set(engine(), this);
}

void UISounds::onEnable() {
    m_openedSubscription = AUIPopup::onPopupOpened(engine()).subscribe([this](AUIPopup*) {
        ++m_openPopups;
        if (m_popupOpened) m_popupOpened();
    });
    m_closedSubscription = AUIPopup::onPopupClosed(engine()).subscribe([this](AUIPopup*) {
        // A popup opened before this subscribed closes without having been counted, so the count
        // stops at zero. It drops before the callback: with two open, the first close reports true
        // and the second false.
        if (m_openPopups > 0) --m_openPopups;
        if (m_popupClosed) m_popupClosed(m_openPopups > 0);
    });
}

void UISounds::onDisable() {
    m_openedSubscription.reset();
    m_closedSubscription.reset();
    // Closings go unheard while disabled, so a kept count could stay too high after enabling
    // again.
    m_openPopups = 0;
}

void UISounds::onDestroy() {
    platform::LiveInstance<UISounds>::clear(engine(), this);
}

void UISounds::PlayClickSound() {
    if (UISounds* sounds = singleton()) sounds->playClick();
}

void UISounds::playClick() {
    ++m_clickCount;
    if (m_clickSound) m_clickSound();
}

} // namespace Game::UI
