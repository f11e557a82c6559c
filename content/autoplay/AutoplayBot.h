// --autoplay: a bot that plays the flippers through the real input path. When a ball comes
// down onto a flipper it presses that half of the screen (pointer events into the drag pad,
// as a finger would), holds briefly and lets go.
#pragma once

#include "gameplay/DamagerList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace content {

class AutoplayBot : public platform::Component {
public:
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
    // How urgently a ball needs the flipper on this side (higher is sooner); < 0: not at all.
    float urgency(platform::Vector2 position, platform::Vector2 velocity, bool left) const;
    platform::Vector2 pressPoint(bool left) const;
    void send(bool down, bool left);

    bool m_holding = false;
    bool m_holdingLeft = false;
    float m_held = 0;
    float m_cooldown = 0;
    int m_presses = 0;
};

} // namespace content
