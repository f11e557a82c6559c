/*
 * Mirrors the engine's popup events in a set from follow() until stop().
 */
#include "ui/framework/OpenPopups.h"

#include "ui/framework/AUIPopup.h"

namespace Game::UI {

void OpenPopups::follow(platform::Engine& engine) {
    m_opened = AUIPopup::onPopupOpened(engine).subscribe([this](AUIPopup* popup) {
        // The set changes before the callback runs, so any() already gives the new answer inside
        // it.
        m_open.insert(popup);
        if (m_onChange) m_onChange();
    });
    m_closed = AUIPopup::onPopupClosed(engine).subscribe([this](AUIPopup* popup) {
        m_open.erase(popup);
        if (m_onChange) m_onChange();
    });
}

void OpenPopups::stop() {
    m_opened.reset();
    m_closed.reset();
    m_open.clear();
}

} // namespace Game::UI
