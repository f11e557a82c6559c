// POSIX implementation of the crash-safe write: the rename is the commit point.
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

void setError(std::string* error, const std::string& what, const std::filesystem::path& path, int err) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems refuse fsync on a directory, which
// costs durability across a power cut but never the integrity of the file.
void syncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::warning("AtomicFile - fsync of directory " + directory.string() +
                     " failed: " + std::strerror(errno));
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    const std::filesystem::path directory = path.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            if (error) *error = "cannot create directory " + directory.string() + ": " + ec.message();
            return false;
        }
    }

    // One fixed temporary name per target: the program has a single writer per file, and a
    // temporary left behind by a crash is simply overwritten by the next save.
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, "cannot create", temp, errno);
        return false;
    }
    auto fail = [&](const char* what) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        setError(error, what, temp, err);
        return false;
    };
    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot flush");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename over the target");
    syncDirectory(directory);
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                  std::string* error, ReadFailure* failure) {
    auto failed = [failure](ReadFailure why) {
        if (failure) *failure = why;
        return std::nullopt;
    };
    if (failure) *failure = ReadFailure::None;
    // Non-blocking so that a FIFO planted at the path cannot hang the reader; regular files ignore it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        setError(error, "cannot open", path, err);
        return failed(err == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        setError(error, "cannot inspect", path, err);
        return failed(ReadFailure::Unreadable);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error) *error = path.string() + " is not a regular file";
        return failed(ReadFailure::Unreadable);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        if (error)
            *error = "file " + path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return failed(ReadFailure::TooLarge);
    }

    // Read until end of file rather than trusting the size: the file may change under us.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            setError(error, "cannot read", path, err);
            return failed(ReadFailure::Unreadable);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            if (error)
                *error = "file " + path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return failed(ReadFailure::TooLarge);
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

} // namespace platform
