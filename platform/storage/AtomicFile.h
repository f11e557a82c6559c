// Whole-file reads and crash-safe whole-file writes for the persistent data directory.
// A write goes to a temporary file of its own next to the target and is renamed over it, so
// a crash at any instant leaves either the old or the new file complete, and two writers of
// one file (two instances on one folder) never share a temporary file. Nothing here follows
// a symbolic link or blocks on a FIFO planted in the folder.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces `path` with `bytes`: a new temporary file (random name, created exclusively), flush,
// fsync, rename, fsync of the directory. Missing parent directories are created. On failure
// returns false, removes the temporary file, leaves the old file as it was and, when `error` is
// given, describes what went wrong.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

// Why readFile() gave nothing: the file is not there, it is larger than allowed or is no regular
// file (a symbolic link, FIFO, directory: not ours either way), or reading it failed
// (permission, I/O error), which may pass.
enum class ReadFailure { None, Missing, TooLarge, NotRegular, Unreadable };

// The whole file, or nothing when it is missing, unreadable, not a regular file (symbolic links
// are not followed) or longer than `maxBytes` (a guard against reading a huge foreign file into
// memory).
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                  std::size_t maxBytes = 64u << 20,
                                                  std::string* error = nullptr,
                                                  ReadFailure* failure = nullptr);

// The temporary files that writes in `directory` and its folders leave behind when the process dies
// between creating and renaming them. Those older than `minimumAge` are removed (a younger one
// may belong to another instance writing right now), each with a line; returns how many.
int removeStaleTemporaryFiles(const std::filesystem::path& directory, std::chrono::seconds minimumAge);
bool isTemporaryFileName(const std::string& name);

} // namespace platform
