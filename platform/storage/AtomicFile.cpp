// POSIX implementation of the crash-safe write: the rename is the commit point.
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Takes the error number as an argument because cleanup calls made before the message is built may
// overwrite errno. A null `error` means the caller wants no text.
void setError(std::string* error, const std::string& what, const std::filesystem::path& path, int err) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(err);
}

// One write() may take fewer bytes than offered, so the loop moves on by what was accepted: of
// 10000 bytes with 4096 taken, 5904 remain. Size 0 succeeds without a system call, which gives a
// valid empty file.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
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
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // EINVAL and EROFS mean the file system does not support this, so they stay silent. Other
    // errors are logged but not returned, since the rename has already taken effect.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::warning("AtomicFile - fsync of directory " + directory.string() +
                     " failed: " + std::strerror(errno));
    ::close(fd);
}

// "<target>.tmp.<12 hex digits>": recognisable at start-up, and never the same for two writers.
constexpr std::string_view TemporaryMarker = ".tmp.";
constexpr std::size_t TemporarySuffixDigits = 12;

// The suffix is added to the full target path, so the temporary file lies in the target's folder;
// rename() cannot cross file systems. The generator is per thread, so concurrent writers need no
// lock.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[TemporarySuffixDigits + 1];
    // The mask keeps 48 bits, which is at most 12 hex digits, and the padding makes it exactly 12:
    // 0x1f becomes "00000000001f". isTemporaryFileName() relies on this length and on lower-case
    // digits.
    std::snprintf(suffix, sizeof suffix, "%012llx",
                  static_cast<unsigned long long>(random() & 0xffffffffffffull));
    std::filesystem::path temp = target;
    temp += std::string(TemporaryMarker) + suffix;
    return temp;
}

// A new file of our own: O_EXCL refuses anything already there, a planted link included.
int createTemporaryFile(const std::filesystem::path& target, std::filesystem::path& temp) {
    // A new name is drawn only when the last one was taken. Other errors return at once, and errno
    // is left for the caller to report.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = temporaryNameFor(target);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

// Searches for the last marker, so a target whose own name contains ".tmp." is still recognised by
// its final suffix. A name that begins with that marker has no target part and is refused.
bool isTemporaryFileName(const std::string& name) {
    const std::size_t at = name.rfind(TemporaryMarker);
    if (at == std::string::npos || at == 0) return false;
    const std::string_view suffix = std::string_view(name).substr(at + TemporaryMarker.size());
    return suffix.size() == TemporarySuffixDigits &&
           suffix.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

int removeStaleTemporaryFiles(const std::filesystem::path& directory, std::chrono::seconds minimumAge) {
    // Its folders too (the kit keeps its downloads in one); links to folders are not entered.
    std::error_code ec;
    std::filesystem::recursive_directory_iterator entries(
        directory, std::filesystem::directory_options::skip_permission_denied, ec);
    // A directory that cannot be opened, a missing one included, counts as having nothing to
    // remove.
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        if (!isTemporaryFileName(entry.path().filename().string())) continue;
        // The entry itself, never what a link points to.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
        // Age is taken from the last modification: with a minimum of 3600 seconds, a file written
        // ten minutes ago stays. A time in the future gives a negative age and also stays.
        if (std::chrono::system_clock::now() - modified < minimumAge) continue;
        if (std::filesystem::remove(entry.path(), ec)) {
            ++removed;
            Log::info("AtomicFile - removed " + entry.path().string() + ", left by an unfinished write");
        }
    }
    return removed;
}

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

    std::filesystem::path temp;
    int fd = createTemporaryFile(path, temp);
    if (fd < 0) {
        setError(error, "cannot create", temp, errno);
        return false;
    }
    // Saves errno before close() and unlink() can change it. The message names the temporary file,
    // not the target.
    auto fail = [&](const char* what) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        setError(error, what, temp, err);
        return false;
    };
    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("cannot write");
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // target's name on an empty or partial file.
    if (::fsync(fd) != 0) return fail("cannot flush");
    int closed = ::close(fd);
    // Cleared before the result is checked, so that fail() does not close the descriptor a second
    // time: its number may already belong to a file opened by another thread.
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename over the target");
    syncDirectory(directory);
    return true;
}

// Writes the characters as they are, without a terminator or line-end conversion.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                  std::string* error, ReadFailure* failure) {
    // Records the reason and yields the empty result. It does not close the descriptor, so each
    // caller does that first.
    auto failed = [failure](ReadFailure why) {
        if (failure) *failure = why;
        return std::nullopt;
    };
    if (failure) *failure = ReadFailure::None;
    // Non-blocking so that a FIFO planted at the path cannot hang the reader (regular files
    // ignore it), and a planted link is refused rather than read through.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        const int err = errno;
        setError(error, "cannot open", path, err);
        // With O_NOFOLLOW, open() reports a link at the end of the path as ELOOP; the general
        // message is replaced by a clearer one.
        if (err == ELOOP) {
            if (error) *error = path.string() + " is a symbolic link";
            return failed(ReadFailure::NotRegular);
        }
        return failed(err == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable);
    }
    struct stat info {};
    // Inspects the open descriptor rather than the path, so the checks apply to the very file that
    // is read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        setError(error, "cannot inspect", path, err);
        return failed(ReadFailure::Unreadable);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error) *error = path.string() + " is not a regular file";
        return failed(ReadFailure::NotRegular);
    }
    // The limit is inclusive: a file of exactly `maxBytes` passes.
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
        // Repeats the limit for a file that grows while being read: with a limit of 20000, a chunk
        // of 16384 fits, but 5000 more would make 21384 and the read is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            if (error)
                *error = "file " + path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return failed(ReadFailure::TooLarge);
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    // An empty file gives an empty vector, which is distinct from no result.
    return bytes;
}

} // namespace platform
