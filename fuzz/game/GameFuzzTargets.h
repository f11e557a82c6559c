// The bodies of the game's fuzz targets, callable from a libFuzzer entry point (the target
// files) and from the corpus replay in each module's suite of the normal test build.
#pragma once

#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace gamefuzz {

// A saved game file through the save reader; what it reads must write and read back the same.
int SaveFile(const std::uint8_t* data, std::size_t size);
// The preference file as a store finds it at start; the store must still save and read back.
int PreferenceFile(const std::uint8_t* data, std::size_t size);
// A network settings document, then after a NUL byte the environment overrides (NUL-separated,
// in the schema's order); every host kept must be a valid host, the time-out within limits.
int NetSettings(const std::uint8_t* data, std::size_t size);
// The remote-data document as the cache holds it, applied by the remote-data component.
int RemoteDocument(const std::uint8_t* data, std::size_t size);
// The remote-data cache file itself, its stream records included.
int RemoteCache(const std::uint8_t* data, std::size_t size);
// The authored GameConfig.json read at start.
int GameConfig(const std::uint8_t* data, std::size_t size);
// The levels' pieces ("levels/pieces.json") read at start; what is kept is in bounds.
int LevelPieces(const std::uint8_t* data, std::size_t size);
// The text table ("localization/texts.json") read at start; every key kept gives some text.
int TextTable(const std::uint8_t* data, std::size_t size);
// A level picture through the level list into the level builder's block grid.
int LevelGrid(const std::uint8_t* data, std::size_t size);

// A directory of this process's own for the files a body writes.
inline const std::filesystem::path& scratchDirectory() {
    static const std::filesystem::path dir = [] {
        auto made = std::filesystem::temp_directory_path() / ("corvel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return dir;
}

// A fuzzing run writes no log lines: they would cost more than the parse itself.
inline int Quietly(int (*body)(const std::uint8_t*, std::size_t), const std::uint8_t* data,
                   std::size_t size) {
    static const bool quiet = (platform::Log::setConsoleEnabled(false), true);
    (void)quiet;
    return body(data, size);
}

} // namespace gamefuzz
