// Public header of the cross-promotion kit: how much of the device a campaign server may
// take. Each budget is a setting the host may change on TevManager::budgets before Init;
// whatever goes over one is refused with a log line that names it.
#pragma once

#include "platform/net/TransferRules.h"

#include <cstddef>
#include <cstdint>

namespace TevKit {

struct TevBudgets {
    static constexpr std::size_t MiB = std::size_t(1) << 20;

    // Decoded pictures kept in memory; the least recently shown leaves first and is decoded
    // again from its cache file when it is needed.
    std::size_t decodedCreativeBytes = 64 * MiB;
    // Answers read at most, stopped while reading: the configuration, a report's answer, a
    // video file. A picture or an icon is held to what the engine's picture budget lets its
    // header declare (4096 x 2048 RGBA).
    std::size_t configurationBodyBytes = 4 * MiB;
    std::size_t reportBodyBytes = 64 << 10;
    std::size_t videoBodyBytes = 32 * MiB;
    // The creative file cache; the oldest files leave first.
    std::size_t cacheFolderBytes = 100 * MiB;
    // Creative downloads under way at once; the others wait their turn.
    int simultaneousTransfers = 4;
    // A video larger than this on either side is not played.
    int maxVideoSide = 1920;
    // A download slower than this for that long gives up and resumes at the next try.
    long minBytesPerSecond = 1024;
    long stallSeconds = 15;

    platform::DownloadLimits downloadLimits(std::size_t maxBodyBytes) const {
        return {maxBodyBytes, minBytesPerSecond, stallSeconds};
    }
};

} // namespace TevKit
