/*
 * Spreads each press over two updates, finger down in one and up in the next, once a popup has
 * stayed active for Delay.
 */
#include "content/autoplay/PopupButtonPresser.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/StreakPopup.h"

namespace content {

using platform::PointerPhase;

void PopupButtonPresser::update() {
    // The lift comes before any look at the popup and reuses the stored position, so it happens
    // even if the press closed it.
    if (m_pressed) {
        engine().queuePointer({Finger, PointerPhase::Up, m_at});
        m_pressed = false;
        return;
    }
    auto* ui = m_manager.get();
    Game::UI::AClosablePopup* popup = nullptr;
    if (Game::UI::AUIPopup* active = ui ? ui->activePopup() : nullptr)
        if (dynamic_cast<Game::Scene::MainScene::UI::LevelEndPopup*>(active) ||
            dynamic_cast<Game::Scene::MainScene::UI::StreakPopup*>(active))
            popup = static_cast<Game::UI::AClosablePopup*>(active);
    // A different popup, or none, restarts the wait.
    if (popup != m_seen.get()) {
        m_seen = popup;
        m_openedAt = engine().time().unscaledTime;
    }
    Game::UI::PushButton* button = popup ? popup->FocusedButton() : nullptr;
    // Unscaled time keeps the wait running while the game's own clock stands still.
    if (!button || engine().time().unscaledTime - m_openedAt < Delay) return;
    m_at = platform::RectTransform::of(button->sceneObject()).screenRect().center();
    engine().queuePointer({Finger, PointerPhase::Down, m_at});
    m_pressed = true;
    m_seen = nullptr; // the same popup opening again waits again
    m_openedAt = engine().time().unscaledTime;
}

} // namespace content
