// The game under a file-size limit (RLIMIT_FSIZE), as a careful operator may run it: writes
// past the limit fail and are logged, and the run reaches its end instead of dying at the
// first write (SIGXFSZ).
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the headless game with every file write limited to `limit` bytes; the exit status,
// or 128 + the signal that ended it.
int runLimited(rlim_t limit, const std::filesystem::path& dataDir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Not a regular file: the limit does not apply to the run's own output.
        const int fd = ::open("/dev/null", O_WRONLY);
        if (fd >= 0) {
            ::dup2(fd, 2);
            ::dup2(fd, 1);
        }
        rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const std::string data = dataDir.string();
        ::execl(CORVEL_BINARY_DIR "/corvel-yard", "corvel-yard", "--headless", "--autoplay", "--frames",
                "600", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace

TEST(FileSizeLimit, TheGameRunsToItsEndWhenWritesHitTheLimit) {
    for (rlim_t limit : {rlim_t(0), rlim_t(200)}) {
        corvel::test::TempDir dir;
        std::filesystem::create_directory(dir / "data");
        EXPECT_EQ(runLimited(limit, dir / "data"), 0) << "limit " << limit;
    }
}
