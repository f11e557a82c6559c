/*
 * Ties a button's click to a flag that switches an object on and off, holding the subscription
 * from start to onDestroy.
 */
#include "ui/framework/HideUI.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Game {

void HideUI::start() {
    if (platform::Button* button = m_button.get())
        m_subscription = button->onClick.subscribe([this] { HideUIAction(); });
}

void HideUI::onDestroy() {
    // The callback captures this component, so it must not outlive it.
    m_subscription.reset();
}

void HideUI::HideUIAction() {
    m_isHidden = !m_isHidden;
    platform::Log::info(std::string("HideUI - hidden: ") + (m_isHidden ? "true" : "false"));
    if (platform::SceneObject* ui = m_ui.get()) ui->setActive(m_isHidden);
}

} // namespace Game
