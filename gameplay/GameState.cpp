/*
 * Holds the level's outcome and announces it: Play, Win and Loose set the state, switch the music
 * and raise their signals, on which other components act. A finished level keeps its first
 * outcome, since Win does nothing after a loss and Loose nothing after a win, until Play opens the
 * next round. Sounds, analytics and saved data are optional services, and each is skipped when
 * absent.
 */
#include "gameplay/GameState.h"

#include "data/GameDatas.h"
#include "gameplay/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "remote/AnalyticsManager.h"

namespace Game {

namespace {
float savedLevel(const platform::Engine& engine) {
    const GameDatas* datas = engine.service<GameDatas>();
    return datas ? static_cast<float>(datas->level()) : 0.0f;
}
} // namespace

GameState* GameState::of(const platform::Engine& engine) {
    return platform::LiveInstance<GameState>::in(engine);
}

GameState* GameState::instance() {
    return platform::LiveInstance<GameState>::current();
}

void GameState::awake() {
    platform::LiveInstance<GameState>::set(engine(), this);
}

void GameState::reportDesignEvent(const std::string& eventName, float value) const {
    if (const auto* analytics = engine().service<AnalyticsManager>())
        analytics->newDesignEvent(eventName, value);
}

GameSounds* GameState::sounds() const {
    return engine().service<GameSounds>();
}

void GameState::start() {
    // Starts the music only; onPlay is raised by Play, not by the scene's start.
    if (GameSounds* s = sounds()) s->playMusic(GameSounds::Music::Play);
}

void GameState::Play() {
    state = State::Play;
    if (GameSounds* s = sounds()) s->playMusic(GameSounds::Music::Play);
    onPlay.raise();
}

void GameState::Win() {
    if (state == State::Loose) return;
    state = State::Win;
    if (GameSounds* s = sounds()) {
        s->play(GameSounds::Cue::Win);
        s->playMusic(GameSounds::Music::Popup);
    }
    // The state is already Win here, so a listener that removes the remaining balls cannot turn
    // the win into a loss.
    onWin.raise();
    // Read after the listeners were raised, so a saved level they have already changed is the one
    // reported.
    const float level = savedLevel(engine());
    platform::Log::info("GameState - level " + std::to_string(static_cast<int>(level)) + " won: level_up");
    reportDesignEvent("level_up", level);
}

void GameState::Loose() {
    if (state == State::Win) return;
    // Counted before the signal, so the log and the report include this loss.
    m_numberOfLoose += 1;
    platform::Log::info("GameState - level lost (" + std::to_string(static_cast<int>(m_numberOfLoose)) +
                        " losses)");
    reportDesignEvent("number_of_loose", m_numberOfLoose);
    state = State::Loose;
    if (GameSounds* s = sounds()) {
        s->play(GameSounds::Cue::Lose);
        s->playMusic(GameSounds::Music::Popup);
    }
    onLoose.raise();
}

void GameState::LastBallLeft() {
    // ballSave is asked only during play, so balls leaving after the end use up no save; when it
    // returns true, the level goes on.
    if (state == State::Play && ballSave && ballSave()) return;
    Loose();
}

void GameState::onApplicationQuit() {
    // DamagerAddList checks this flag, so balls disabled while the application quits do not count
    // as a lost level.
    m_quitting = true;
    reportDesignEvent("quit_level", savedLevel(engine()));
    reportDesignEvent("quit_number_of_loose", m_numberOfLoose);
}

void GameState::onDestroy() {
    platform::LiveInstance<GameState>::clear(engine(), this);
}

} // namespace Game
