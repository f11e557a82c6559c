// A floating label (the points of a break): before its first frame it takes a place a
// little above its parent's origin, spread at random, a random tilt and its colour, and it
// destroys its object after DestroyTime seconds. With authored value colours the colour tells
// the points (one colour per value); without, it is random. Its randomness is the engine's
// cosmetic stream, so labels change nothing of how a seeded run plays.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace Game {

class PointText : public platform::Component {
public:
    float DestroyTime = 2; // seconds
    // The random spread of the start position: x within -x..x, y within -y..y.
    platform::Vector2 transformIntensity;
    // One colour per value: the first for 1 point, the next for 2, and so on; values past the
    // end take the last colour, values under 1 the first. Empty: a random colour.
    std::vector<platform::Color> valueColors;
    int value = 1; // the points it shows

    // The colour valueColors gives these points (white when there are none).
    platform::Color ColorFor(int points) const;

protected:
    void start() override;
};

} // namespace Game
