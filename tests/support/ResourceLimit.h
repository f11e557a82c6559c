// Faults a test cannot make with permissions alone (suites may run as root): a soft resource
// limit of this process, restored when the object goes away.
//   ScopedResourceLimit::fileSize(n)  writes past n bytes fail with EFBIG (SIGXFSZ ignored)
//   ScopedResourceLimit::noFreeFiles() the next open fails with EMFILE, a fault that passes
#pragma once

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace corvel::test {

class ScopedResourceLimit {
public:
    static ScopedResourceLimit fileSize(rlim_t bytes) { return ScopedResourceLimit(RLIMIT_FSIZE, bytes); }
    static ScopedResourceLimit noFreeFiles() {
        const int lowestFree = ::dup(0);
        if (lowestFree < 0) throw std::runtime_error("dup failed");
        ::close(lowestFree);
        return ScopedResourceLimit(RLIMIT_NOFILE, static_cast<rlim_t>(lowestFree));
    }
    ScopedResourceLimit(ScopedResourceLimit&& other) noexcept
        : m_resource(other.m_resource), m_saved(other.m_saved), m_oldHandler(other.m_oldHandler) {
        other.m_resource = -1;
    }
    ScopedResourceLimit(const ScopedResourceLimit&) = delete;
    ScopedResourceLimit& operator=(const ScopedResourceLimit&) = delete;
    ScopedResourceLimit& operator=(ScopedResourceLimit&&) = delete;
    ~ScopedResourceLimit() {
        if (m_resource < 0) return;
        ::setrlimit(m_resource, &m_saved);
        if (m_resource == RLIMIT_FSIZE) std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    ScopedResourceLimit(int resource, rlim_t soft) : m_resource(resource) {
        if (::getrlimit(resource, &m_saved) != 0) throw std::runtime_error("getrlimit failed");
        if (resource == RLIMIT_FSIZE) m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = soft;
        if (::setrlimit(resource, &limit) != 0) throw std::runtime_error("setrlimit failed");
    }

    int m_resource;
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace corvel::test
