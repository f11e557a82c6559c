/*
 * Shows the wait message and keeps the indicator turning from onEnable() until onDisable().
 */
#include "ui/framework/ProcessingPopup.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Game::UI {

std::string ProcessingPopup::message() const {
    const platform::Text* text = m_message.get();
    return text ? text->text() : std::string();
}

void ProcessingPopup::setMessage(const std::string& text) {
    if (platform::Text* t = m_message.get()) t->setText(text);
}

void ProcessingPopup::onEnable() {
    platform::SceneObject* indicator = m_processIndicator.get();
    if (!indicator) return;
    platform::Transform* t = &indicator->transform();
    // Unscaled: the wait may be for something that stopped the game.
    m_spin = platform::tweenFloat(
        engine(), [t] { return t->localRotation(); }, [t](float r) { t->setLocalRotation(r); },
        t->localRotation() - 360, 1);
    // Each loop is one full turn at a steady rate: from 30 the target is -330, the same heading,
    // so starting over shows no jump.
    m_spin->setEase(platform::Ease::Linear).setLoops(-1).setUnscaledTime(true).setTarget(*indicator);
}

void ProcessingPopup::onDisable() {
    // The loop has no end of its own, so hiding the popup has to kill it.
    if (m_spin) m_spin->kill();
    m_spin.reset();
}

} // namespace Game::UI
