/*
 * Formats a run's results as one line from the engine's clock, the analytics counters, the score
 * and the ball list, counting a source that is absent as 0 so that a partly built game can still
 * be summed up.
 */
#include "content/RunSummary.h"

#include "gameplay/DamagerList.h"
#include "platform/services/Analytics.h"
#include "shared/IntVariable.h"

#include <cstdio>

namespace content {

std::string runSummary(const platform::Engine& engine, const GameData& data, long long frames,
                       double wallSeconds, std::uint64_t seed) {
    const platform::Analytics* analytics = engine.service<platform::Analytics>();
    const int won = analytics ? analytics->count("level_up") : 0;
    const int lost = analytics ? analytics->count("number_of_loose") : 0;
    const int score = data.score ? data.score->runtimeValue : 0;
    const int balls = data.damagerList ? data.damagerList->count() : 0;
    // A line too long for this buffer would be cut short, not written past its end.
    char line[256];
    // A wall time of 0 prints a rate of 0 and avoids the division.
    std::snprintf(line, sizeof line,
                  "corvel-yard summary: %lld frames, %.1f s simulated, %d %s won, %d lost, score %d, "
                  "%d %s in play, %.0f frames/s of wall time, seed %llu",
                  frames, engine.time().time, won, won == 1 ? "level" : "levels", lost, score, balls,
                  balls == 1 ? "ball" : "balls",
                  wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0,
                  static_cast<unsigned long long>(seed));
    return line;
}

} // namespace content
