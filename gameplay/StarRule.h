// How a cleared level is rated: 1 to 3 stars from the time it took and the balls lost on the
// way, and its score from the points of its breaks with a bonus for speed and one for losing
// no ball. The par time grows with the picture: a big picture is allowed longer.
#pragma once

#include <cstdint>

namespace Game {

struct StarRule {
    // What a try of a level came to when its last block broke.
    struct Clear {
        float seconds = 0;       // game time from the picture's build to the win
        int losses = 0;          // lose popups on the way (each Continue goes on after one)
        int blocks = 0;          // of the picture
        std::int32_t points = 0; // of the breaks
    };

    // From the aimed bot's clears of the tuned levels (90 to 180 s, a minute more for the
    // biggest): a quick human's clear earns 2 stars, a better one 3.
    float parBaseSeconds = 60;
    float parSecondsPerBlock = 0.1f;
    // 2 stars: at most this many losses, within this many times the par time.
    int twoStarLosses = 1;
    float twoStarParFactor = 2;
    // Share of the points added for losing no ball.
    float noLossBonus = 0.25f;

    float ParSeconds(int blocks) const;
    // 3: no loss within the par time; 2: at most twoStarLosses within twoStarParFactor times
    // the par; else 1.
    int Stars(const Clear& clear) const;
    // The points, plus the share of the par time left unused times the points, plus the
    // no-loss bonus.
    std::int32_t Score(const Clear& clear) const;
};

} // namespace Game
