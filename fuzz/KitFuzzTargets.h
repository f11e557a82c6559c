// The bodies of the kit's fuzz targets, callable from a libFuzzer entry point (the target
// files) and from the corpus replay of the normal test build.
#pragma once

#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>

namespace kitfuzz {

// The configuration answer as the server sends it: read, parsed into placements, written
// back and read again (the round trip must give the same text).
int ConfigDocument(const std::uint8_t* data, std::size_t size);
// The cached configuration text as the preference store holds it, through a kit's Init.
int ConfigCache(const std::uint8_t* data, std::size_t size);
// A downloaded creative picture through the engine's picture decoder.
int CreativePicture(const std::uint8_t* data, std::size_t size);
// A downloaded video file opened and prepared by the engine's video player.
int VideoFile(const std::uint8_t* data, std::size_t size);
// A downloaded video file played to its end through the frame loop.
int VideoPlayback(const std::uint8_t* data, std::size_t size);

// A fuzzing run writes no log lines: they would cost more than the parse itself.
inline int Quietly(int (*body)(const std::uint8_t*, std::size_t), const std::uint8_t* data,
                   std::size_t size) {
    static const bool quiet = (platform::Log::setConsoleEnabled(false), true);
    (void)quiet;
    return body(data, size);
}

} // namespace kitfuzz
