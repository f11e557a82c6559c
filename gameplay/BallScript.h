// Sits on the ball: names what it hits in the log, takes the kicker pad's upward kick, sounds
// each hit by what was hit and how fast, and gives the player a haptic tap on every other hit.
#pragma once

#include "platform/core/Component.h"

namespace Game {

class BallScript : public platform::Component {
public:
    static constexpr const char* KickerName = "Platform (8)";
    static constexpr float KickerImpulse = 20;

    void onCollisionEnter2D(const platform::Collision2D& collision) override;
};

} // namespace Game
