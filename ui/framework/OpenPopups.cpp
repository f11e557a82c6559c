#include "ui/framework/OpenPopups.h"

#include "ui/framework/AUIPopup.h"

namespace Game::UI {

OpenPopups::OpenPopups(std::function<void()> onChange) : m_onChange(std::move(onChange)) {
    m_opened = AUIPopup::onPopupOpened.subscribe([this](AUIPopup* popup) {
        m_open.insert(popup);
        if (m_onChange) m_onChange();
    });
    m_closed = AUIPopup::onPopupClosed.subscribe([this](AUIPopup* popup) {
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
