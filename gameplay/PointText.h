// A floating label (the points of a break): before its first frame it takes a place a
// little above its parent's origin, spread at random, a random tilt and a random colour,
// and it destroys its object after DestroyTime seconds. Its randomness is the engine's
// cosmetic stream, so labels change nothing of how a seeded run plays.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Game {

class PointText : public platform::Component {
public:
    float DestroyTime = 2; // seconds
    // The random spread of the start position: x within -x..x, y within -y..y.
    platform::Vector2 transformIntensity;

protected:
    void start() override;
};

} // namespace Game
