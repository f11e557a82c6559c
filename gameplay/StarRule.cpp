/*
 * Rates a clear against a par time that grows with the block count; Stars and Score both start
 * from ParSeconds.
 */
#include "gameplay/StarRule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

float StarRule::ParSeconds(int blocks) const {
    return parBaseSeconds + parSecondsPerBlock * static_cast<float>(std::max(blocks, 0));
}

int StarRule::Stars(const Clear& clear) const {
    const float par = ParSeconds(clear.blocks);
    if (clear.losses == 0 && clear.seconds <= par) return 3;
    if (clear.losses <= twoStarLosses && clear.seconds <= par * twoStarParFactor) return 2;
    return 1;
}

std::int32_t StarRule::Score(const Clear& clear) const {
    const double points = std::max(clear.points, 0);
    const double par = ParSeconds(clear.blocks);
    const double unused = par > 0 ? std::clamp((par - clear.seconds) / par, 0.0, 1.0) : 0.0;
    // With the default bonus, 1000 points in 45 s of a 90 s par give 1500, and 1750 without a
    // loss.
    double score = points * (1 + unused);
    if (clear.losses == 0) score += points * noLossBonus;
    // Capped while still a double, since casting an out-of-range value is undefined.
    return static_cast<std::int32_t>(
        std::min(std::floor(score), static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

} // namespace Game
