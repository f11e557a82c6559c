/*
 * Keeps reported events in memory and appends each one as a JSON line to a size-bounded queue
 * file. reportEvent() updates the recent list and the count first, then passes the line to
 * append(), which rotates a full file, opens the queue through openQueue() and writes. m_fileBytes
 * links these steps: the constructor seeds it, openQueue() refreshes it from the open descriptor,
 * and append() uses it to decide on rotation and to cut back a short write. readQueue() needs no
 * instance and parses such a file back.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Analytics::Analytics(std::filesystem::path dataDirectory, std::uintmax_t maxFileBytes)
    : m_queueFile(std::move(dataDirectory) / "analytics.jsonl"), m_maxFileBytes(maxFileBytes) {
    // lstat() does not follow a link, so anything but a regular file leaves the size at 0 and is
    // dealt with by openQueue() at the first append.
    struct stat info {};
    if (::lstat(m_queueFile.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        m_fileBytes = static_cast<std::uintmax_t>(info.st_size);
}

std::filesystem::path Analytics::rotatedFile() const {
    std::filesystem::path file = m_queueFile;
    file += ".1";
    return file;
}

void Analytics::reportEvent(const std::string& name, const nlohmann::json& parameters) {
    // Dropping the oldest entry before adding keeps the deque at RecentEvents; m_counts still
    // includes the dropped event.
    if (m_events.size() == RecentEvents) m_events.pop_front();
    m_events.push_back({name, parameters});
    ++m_counts[name];
    append(nlohmann::json{{"event", name}, {"parameters", parameters}}.dump() + '\n');
}

int Analytics::openQueue() {
    struct stat info {};
    if (::lstat(m_queueFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // A link would be appended through, a FIFO would block: neither is our queue.
        std::filesystem::path aside = m_queueFile;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::remove_all(aside, ec);
        // Overwrites the error code of remove_all(), so only a failed rename stops the opening.
        std::filesystem::rename(m_queueFile, aside, ec);
        if (ec) {
            errno = EEXIST;
            return -1;
        }
        Log::warning("Analytics - " + m_queueFile.string() + " is not a regular file; moved it to " +
                     aside.string());
        m_fileBytes = 0;
    }
    // O_NOFOLLOW and O_NONBLOCK cover a link or FIFO put at the name after the lstat() above;
    // fstat() then checks what was really opened.
    const int fd = ::open(m_queueFile.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    m_fileBytes = static_cast<std::uintmax_t>(info.st_size);
    return fd;
}

void Analytics::append(const std::string& line) {
    // With a limit of 100 and 90 bytes held, a 10-byte line still fits and an 11-byte one rotates
    // first. An empty file never rotates, so a line longer than the limit is still written, alone.
    if (m_fileBytes > 0 && m_fileBytes + line.size() > m_maxFileBytes) {
        std::error_code ec;
        std::filesystem::rename(m_queueFile, rotatedFile(), ec);
        if (ec) std::filesystem::remove(m_queueFile, ec);
        m_fileBytes = 0;
    }
    const int fd = openQueue();
    // Saved at once, because later calls may overwrite errno before it is logged.
    int err = errno;
    bool written = false;
    if (fd >= 0) {
        // One write per line; a short one (a file-size limit, a full disk) is cut back to the
        // line before it, so the file never ends inside a line.
        const off_t before = static_cast<off_t>(m_fileBytes);
        ssize_t n;
        do {
            n = ::write(fd, line.data(), line.size());
        } while (n < 0 && errno == EINTR);
        err = errno;
        written = n == static_cast<ssize_t>(line.size());
        if (!written && n > 0 && ::ftruncate(fd, before) != 0)
            Log::warning("Analytics - cannot cut a partly written line from " + m_queueFile.string() + ": " +
                         std::strerror(errno));
        if (written) m_fileBytes += line.size();
        ::close(fd);
    }
    if (written) return;
    // A full disk or a file-size limit: the event stays counted, the run goes on.
    if (!m_failureLogged)
        Log::warning("Analytics - cannot append to " + m_queueFile.string() + " (" + std::strerror(err) +
                     "); events are not written to the file");
    m_failureLogged = true;
}

int Analytics::count(const std::string& name) const {
    auto it = m_counts.find(name);
    return it == m_counts.end() ? 0 : it->second;
}

std::vector<Analytics::Entry> Analytics::readQueue(const std::filesystem::path& file) {
    std::vector<Entry> out;
    const std::optional<std::vector<std::uint8_t>> bytes = readFile(file);
    if (!bytes) return out;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        auto j = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
        // Without a final newline, end is the text's size, so this steps past it and ends the
        // loop.
        at = end + 1;
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string()) continue;
        out.push_back({j["event"].get<std::string>(), j.value("parameters", nlohmann::json::object())});
    }
    return out;
}

} // namespace platform
