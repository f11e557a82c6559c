// Whether the level is being played, won or lost: raises the matching callbacks and reports
// the outcomes to analytics. One per scene: components reach it through their engine
// (GameState::of(engine())); `instance` is the current engine's.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class GameSounds;

class GameState : public platform::Component {
public:
    enum class State : std::int32_t { Play = 0, Win = 1, Loose = 2 };

    State state = State::Play;
    platform::Event<> onPlay;
    platform::Event<> onWin;
    platform::Event<> onLoose;
    float m_numberOfLoose = 0;

    // The engine's live game state, or null.
    static GameState* of(const platform::Engine& engine);
    // The current engine's live game state, or null.
    static GameState* instance();

    void Play();
    // Ignored while lost; otherwise wins (again, when already won) and reports "level_up".
    void Win();
    // Ignored while won; otherwise counts and reports the loss (again, when already lost).
    void Loose();

    // The last ball in play has left: a loss, unless ballSave serves a new one instead.
    void LastBallLeft();
    // Asked when the last ball leaves while playing; true when it served a new ball.
    std::function<bool()> ballSave;

    // True once the application quits: the balls torn down with the scene lose nothing.
    bool quitting() const { return m_quitting; }

    void onApplicationQuit() override;

protected:
    void awake() override;
    // The play music starts with the scene's first level.
    void start() override;
    void onDestroy() override;

private:
    GameSounds* sounds() const;
    // Reports a design event with its value, through the engine's analytics.
    void reportDesignEvent(const std::string& eventName, float value) const;

    bool m_quitting = false;
};

} // namespace Game
