// The daily streak: once the clock is known (the launch check against the time-stamp
// server), a new day with two or more days of play in a row opens the streak popup and grants
// its extra ball, once per day. Only a launch counts the days, so only a launch decides: a
// resume after midnight would show yesterday's count. Without a known clock there is no
// streak. It waits for the loading screen to go and for the level to be in play with no popup
// open, so it never closes a win or lose popup.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace Game::Scene::MainScene::UI {
class MainSceneUIManager;
}

namespace Game {

class DailyStreak : public platform::Component {
public:
    static constexpr std::uint32_t MinDays = 2; // one day is no streak yet

    platform::Ref<Scene::MainScene::UI::MainSceneUIManager> m_manager; // authored

    DailyStreak() : Component(platform::TickUpdate) {}

    // The day number (days since 1970, UTC) of a clock time.
    static std::int64_t DayOf(std::uint32_t utc) { return utc / 86400; }

protected:
    void update() override;

private:
    bool m_decided = false;
};

} // namespace Game
