// The one-line summary a headless run ends with (scripts and tests read it).
#pragma once

#include "content/GameContent.h"
#include "platform/core/Engine.h"

#include <cstdint>
#include <string>

namespace content {

// "corvel-yard summary: N frames, S s simulated, W levels won, L lost, score X, B balls in play,
// F frames/s of wall time, seed S". Read before the engine shuts down.
std::string runSummary(const platform::Engine& engine, const GameData& data, long long frames,
                       double wallSeconds, std::uint64_t seed);

} // namespace content
