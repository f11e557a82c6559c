// Whether a folder named on a command line can hold a program's data: made when missing, then
// a file made in it. A program turns the reason into a usage error before it starts, rather
// than logging it and running on without saving.
#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform::cli {

// Why the folder cannot be used, or empty when it can.
inline std::string unwritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    // Only making a file there tells: permissions and a read-only mount show here. It stays
    // empty, so a limit on file sizes (which the writers handle) is no reason to stop.
    const std::filesystem::path probe = folder / ".corvel-write-check";
    const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return std::string("cannot make a file in it: ") + std::strerror(errno);
    ::close(file);
    std::filesystem::remove(probe, error);
    return {};
}

} // namespace platform::cli
