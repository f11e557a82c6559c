/*
 * Turns button clicks and the game state's outcome events into popups opened through the interface
 * manager. start makes the subscriptions and onDestroy drops them. A loss opens its popup in the
 * same call, while a win goes through Won, which sets m_winPending and starts OpenWinPopupLater;
 * that routine waits, checks that the win still stands and calls OpenWinPopup. The flag outlives
 * the routine, so onEnable can start the wait again after the panel was hidden.
 */
#include "ui/mainscene/MainPanel.h"

#include "gameplay/GameState.h"
#include "platform/core/Log.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PausePopup.h"
#include "ui/mainscene/SettingsPopup.h"
#include "ui/mainscene/WinPopup.h"
#include "ui/mainscene/YardPanel.h"

namespace Game::Scene::MainScene::UI {

// The qualified name is needed because this method hides the base's field of the same name. Null
// when the manager is missing or of another type.
MainSceneUIManager* MainPanel::UIManager() const {
    return dynamic_cast<MainSceneUIManager*>(AUIPanel::UIManager.get());
}

void MainPanel::start() {
    if (Game::UI::PushButton* button = m_pauseButton.get())
        m_pauseSubscription = button->onClick.subscribe([this] { OpenPausePopup(); });
    if (Game::UI::PushButton* button = m_settingsButton.get())
        m_settingsSubscription = button->onClick.subscribe([this] { OpenSettingsPopup(); });
    if (Game::UI::PushButton* button = m_yardButton.get())
        m_yardSubscription = button->onClick.subscribe([this] { OpenYard(); });
    // Looked up after the buttons are wired, so these work even in a scene without a game state.
    GameState* state = GameState::of(engine());
    if (!state) {
        platform::Log::error("MainPanel - no game state in the scene: the win and lose popups stay closed");
        return;
    }
    m_looseSubscription = state->onLoose.subscribe([this] { OpenLoosePopup(); });
    m_winSubscription = state->onWin.subscribe([this] { Won(); });
}

void MainPanel::onEnable() {
    // The wait starts over with the full delay, whatever part of it had passed before.
    if (m_winPending) startRoutine(OpenWinPopupLater());
}

void MainPanel::Won() {
    if (m_winPopupDelay <= 0) {
        OpenWinPopup();
        return;
    }
    // A second win before the popup (a score past twice the threshold) waits once.
    if (m_winPending) return;
    // Set before the routine starts, since the routine gives up when it wakes and finds the flag
    // cleared.
    m_winPending = true;
    startRoutine(OpenWinPopupLater());
}

platform::Routine MainPanel::OpenWinPopupLater() {
    co_await platform::waitSecondsRealtime(m_winPopupDelay);
    const GameState* state = GameState::of(engine());
    // The level may have left the Win state during the wait. Clearing the flag then lets the next
    // win start a wait of its own.
    if (!m_winPending || !state || state->state != GameState::State::Win) {
        m_winPending = false;
        co_return;
    }
    OpenWinPopup();
}

void MainPanel::onDestroy() {
    m_looseSubscription.reset();
    m_winSubscription.reset();
    m_pauseSubscription.reset();
    m_settingsSubscription.reset();
    m_yardSubscription.reset();
    AUIPanel::onDestroy();
}

void MainPanel::OpenLoosePopup() {
    platform::Log::info("MainPanel - level lost: lose popup");
    if (Game::UI::AUIManager* manager = AUIPanel::UIManager.get()) manager->OpenPopup<LoosePopup>();
}

void MainPanel::OpenPausePopup() {
    platform::Log::info("MainPanel - paused: pause popup");
    if (Game::UI::AUIManager* manager = AUIPanel::UIManager.get()) manager->OpenPopup<PausePopup>();
}

// PausePopup::OpenSettings sets the same field to itself, so the null written here is what tells
// the two ways in apart.
void MainPanel::OpenSettingsPopup() {
    platform::Log::info("MainPanel - settings popup");
    // Closed, it goes back to the panel.
    if (Game::UI::AUIManager* manager = AUIPanel::UIManager.get())
        if (SettingsPopup* settings = manager->OpenPopup<SettingsPopup>()) settings->returnTo = nullptr;
}

void MainPanel::OpenYard() {
    platform::Log::info("MainPanel - the yard");
    if (Game::UI::AUIManager* manager = AUIPanel::UIManager.get()) manager->OpenPanel<YardPanel>(true, false);
}

void MainPanel::OpenWinPopup() {
    // Cleared on the direct path too; left set, it would make onEnable open the popup a second
    // time.
    m_winPending = false;
    platform::Log::info("MainPanel - level won: win popup");
    if (Game::UI::AUIManager* manager = AUIPanel::UIManager.get()) manager->OpenPopup<WinPopup>();
}

} // namespace Game::Scene::MainScene::UI
