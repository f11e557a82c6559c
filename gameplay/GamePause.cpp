/*
 * Keeps a list of holders and derives the engine's time scale from it: 0 while the list has
 * entries, the remembered scale once it is empty. Holders are compared by address only, so Release
 * needs the same pointer as Hold.
 */
#include "gameplay/GamePause.h"

#include "platform/core/Engine.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Game {

GamePause* GamePause::of(const platform::Engine& engine) {
    return platform::LiveInstance<GamePause>::in(engine);
}

void GamePause::awake() {
    platform::LiveInstance<GamePause>::set(engine(), this);
}

void GamePause::Hold(const void* holder) {
    // A repeated hold adds no second entry, so one Release is enough.
    if (std::find(m_holders.begin(), m_holders.end(), holder) != m_holders.end()) return;
    // Only the first holder saves the scale; a second would read the 0 set by the first, and time
    // would never resume.
    if (m_holders.empty()) m_runningScale = engine().time().timeScale;
    m_holders.push_back(holder);
    apply();
}

void GamePause::Release(const void* holder) {
    auto it = std::find(m_holders.begin(), m_holders.end(), holder);
    if (it == m_holders.end()) return;
    m_holders.erase(it);
    apply();
}

void GamePause::HoldWhile(platform::Engine& engine, const void* holder, bool hold) {
    GamePause* pause = of(engine);
    if (!pause) return;
    if (hold)
        pause->Hold(holder);
    else
        pause->Release(holder);
}

void GamePause::apply() {
    const float scale = m_holders.empty() ? m_runningScale : 0.0f;
    if (engine().time().timeScale == scale) return;
    engine().time().timeScale = scale;
    platform::Log::info(scale == 0 ? "GamePause - game time stopped" : "GamePause - game time runs again");
}

void GamePause::onApplicationPause(bool paused) {
    // Holds under its own address, so returning from the background leaves a popup's hold in
    // place.
    HoldWhile(engine(), this, paused);
}

void GamePause::onDestroy() {
    // The scene goes: whatever held the pause, the next scene's time runs.
    if (!m_holders.empty()) engine().time().timeScale = m_runningScale;
    m_holders.clear();
    platform::LiveInstance<GamePause>::clear(engine(), this);
}

} // namespace Game
