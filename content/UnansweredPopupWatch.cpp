#include "content/UnansweredPopupWatch.h"

#include "platform/core/Engine.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/ClassName.h"

#include <typeindex>

namespace content {

UnansweredPopupWatch::UnansweredPopupWatch(platform::Engine& engine) : m_engine(engine) {
    m_opened = Game::UI::AUIPopup::onPopupOpened(engine).subscribe([this](Game::UI::AUIPopup* popup) {
        m_open = popup;
        m_openedAt = m_engine.time().unscaledTime;
    });
    // Opening one popup closes the one before it: only the one being watched clears the watch.
    m_closed = Game::UI::AUIPopup::onPopupClosed(engine).subscribe([this](Game::UI::AUIPopup* popup) {
        if (popup == m_open) m_open = nullptr;
    });
}

std::string UnansweredPopupWatch::waitingPopup() const {
    if (!m_open || m_engine.time().unscaledTime - m_openedAt <= Seconds) return {};
    return Game::UI::ClassName(std::type_index(typeid(*m_open)));
}

} // namespace content
