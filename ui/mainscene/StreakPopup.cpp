/*
 * Keeps the day count even when no text is authored, and otherwise writes it into the localized
 * title as its parameter.
 */
#include "ui/mainscene/StreakPopup.h"

#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::Scene::MainScene::UI {

void StreakPopup::Show(std::uint32_t days) {
    m_days = days;
    if (platform::Text* text = m_daysText.get()) {
        auto& words = platform::LocalizedText::of(*text);
        words.setParameter("days", std::to_string(days));
        words.setKey("streak.title");
    }
}

} // namespace Game::Scene::MainScene::UI
