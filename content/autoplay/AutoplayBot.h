// --autoplay aimed (the default): a bot that plays the flippers like a quick human, through the real input
// path. It sees what a player sees (where each ball is and how it moves), reacts to what it saw
// ReactionFrames frames ago, looking ahead by that delay as a player would, and presses the
// half of the screen of each flipper a ball comes down onto (pointer events into the drag
// pad, one finger per half), holds briefly and lets go. Both flippers may be held at once.
#pragma once

#include "gameplay/DamagerList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <deque>
#include <memory>
#include <vector>

namespace content {

class AutoplayBot : public platform::Component {
public:
    static constexpr int ReactionFrames = 6; // 100 ms at 60 frames per second

    AutoplayBot() : Component(platform::TickUpdate) {}

    std::shared_ptr<Game::DamagerList> m_balls;
    platform::Vector2 m_leftPivot;
    platform::Vector2 m_rightPivot;
    float m_length = 9;
    float m_restAngle = -25; // the left flipper's; the right one mirrors it
    float m_holdSeconds = 0.3f;
    float m_cooldownSeconds = 0.08f;

    int presses() const { return m_presses; }

protected:
    void update() override;
    void onDisable() override;

private:
    struct Seen {
        platform::Vector2 position, velocity;
    };
    struct Thumb {
        bool holding = false;
        float held = 0;
        float cooldown = 0;
    };
    // How urgently a ball needs the flipper on this side (higher is sooner); < 0: not at all.
    float urgency(platform::Vector2 position, platform::Vector2 velocity, bool left) const;
    void play(Thumb& thumb, bool left, const std::vector<Seen>& seen, float dt, float lookAhead);

    std::deque<std::vector<Seen>> m_seen; // the newest last
    Thumb m_left, m_right;
    int m_presses = 0;
};

} // namespace content
