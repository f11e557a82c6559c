/*
 * Each update either returns to try again next frame or settles the question for good through
 * m_decided. An unknown clock, the loading screen, an open popup or a state other than Play only
 * postpones it; a missing service or manager, a day that is not new, too short a run or a day
 * already shown ends it.
 */
#include "app/DailyStreak.h"

#include "app/ApplicationManager.h"
#include "app/LoadingScreen.h"
#include "data/GameDatas.h"
#include "data/LevelRecords.h"
#include "gameplay/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/StreakPopup.h"

#include <string>

namespace Game {

void DailyStreak::update() {
    if (m_decided || !ApplicationManager::utcInitialized || !ApplicationManager::isInitialized()) return;
    LevelRecords* records = engine().service<LevelRecords>();
    auto* manager = m_manager.get();
    const std::uint32_t days = ApplicationManager::datas().consecutiveDaysLaunches();
    // Whole days only: 172800 and 259199 both give day 2, so two clock times on one UTC day
    // compare equal.
    const std::int64_t today = DayOf(ApplicationManager::utcTime());
    if (!records || !manager || !ApplicationManager::newDay || days < MinDays ||
        records->streakShownDay() == today) {
        m_decided = true;
        return;
    }
    // Not over the splash, whose fade runs on game time, which the popup stops.
    if (const UI::LoadingScreen* loading = UI::LoadingScreen::of(engine()); loading && loading->isShowing())
        return;
    const GameState* state = GameState::of(engine());
    if (manager->activePopup() || (state && state->state != GameState::State::Play)) return;
    m_decided = true;
    records->markStreakShown(today);
    platform::Log::info("DailyStreak - day " + std::to_string(days) +
                        " in a row: an extra ball at the next level");
    if (auto* popup = manager->OpenPopup<Scene::MainScene::UI::StreakPopup>()) popup->Show(days);
}

} // namespace Game
