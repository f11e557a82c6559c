// The daily streak, once a day: how many days in a row the game was played, and the reward,
// an extra ball at the start of the next level. Game time stands still while it shows.
#pragma once

#include "ui/framework/AClosablePopup.h"
#include "ui/mainscene/PausingPopup.h"

#include <cstdint>

namespace platform {
class Text;
}

namespace Game::Scene::MainScene::UI {

class StreakPopup : public PausingPopup<Game::UI::AClosablePopup> {
public:
    platform::Ref<platform::Text> m_daysText; // authored: "streak.title" with {[days]}

    void Show(std::uint32_t days);
    std::uint32_t days() const { return m_days; }

private:
    std::uint32_t m_days = 0;
};

} // namespace Game::Scene::MainScene::UI
