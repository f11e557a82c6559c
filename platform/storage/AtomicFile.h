// Whole-file reads and crash-safe whole-file writes for the persistent data directory.
// A write goes to a temporary file next to the target and is renamed over it, so a crash
// at any instant leaves either the old or the new file complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces `path` with `bytes`: temporary file, flush, fsync, rename, fsync of the directory.
// Missing parent directories are created. On failure returns false, leaves the old file as it
// was and, when `error` is given, describes what went wrong.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

// Why readFile() gave nothing: the file is not there, it is larger than allowed (not ours),
// or reading it failed (permission, I/O error, not a regular file), which may pass.
enum class ReadFailure { None, Missing, TooLarge, Unreadable };

// The whole file, or nothing when it is missing, unreadable or longer than `maxBytes` (a guard
// against reading a huge foreign file into memory).
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                  std::size_t maxBytes = 64u << 20,
                                                  std::string* error = nullptr,
                                                  ReadFailure* failure = nullptr);

} // namespace platform
