// fork/exec with the streams set up before the fork, a parent-death signal so no child outlives
// a test, and a close-on-exec pipe that tells a failed exec from a started program.
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a program with redirected streams, reads its output by lines, waits for it and ends it.
// The constructor opens every stream, forks, and blocks until it knows whether the exec worked.
// From then on a positive m_pid means a started child, and reap is the one place that collects it
// and sets m_status; running, waitForExit and stop all go through it. runProcess wraps this for a
// single blocking call.
extern char** environ;

namespace corvel::test {

namespace {

// Inherited entries whose name is overridden are dropped before the new ones are added, so no
// overridden name appears twice.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!extra.count(entry.substr(0, entry.find('=')))) entries.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        entries.push_back(name + "=" + value);
    return entries;
}

// The pointers refer to the strings' own buffers, so the vector passed in must outlive them
// unchanged. The closing null marks the end of the array for exec.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

int openForWriting(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void closeAll(std::initializer_list<int> fds) {
    for (int fd : fds)
        if (fd >= 0) ::close(fd);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    if (argv.empty()) return;
    // Built before the fork, because allocating memory between fork and exec is not
    // async-signal-safe.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentWith(options.environment);
    std::vector<char*> argp = pointers(args), envp = pointers(env);

    int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int capture[2] = {-1, -1};
    int output = -1, errors = -1;
    if (options.captureStdout) {
        if (pipe2(capture, O_CLOEXEC) != 0) capture[0] = capture[1] = -1;
        output = capture[1];
    } else if (!options.stdoutFile.empty()) {
        output = openForWriting(options.stdoutFile);
    }
    // One path for both streams means one shared descriptor. Opening the file twice would give two
    // offsets, and the streams would overwrite each other.
    const bool sharedFile =
        !options.stderrFile.empty() && !options.captureStdout && options.stderrFile == options.stdoutFile;
    if (sharedFile)
        errors = output;
    else if (!options.stderrFile.empty())
        errors = openForWriting(options.stderrFile);
    int execFailed[2] = {-1, -1};
    const bool ready = input >= 0 && pipe2(execFailed, O_CLOEXEC) == 0 &&
                       (!options.captureStdout || capture[0] >= 0) &&
                       (options.captureStdout || options.stdoutFile.empty() || output >= 0) &&
                       (options.stderrFile.empty() || errors >= 0);

    const pid_t parent = ::getpid();
    // If a requested stream could not be opened there is no fork, so m_pid must not start as 0, or
    // the parent would enter the child's branch.
    if (ready) m_pid = ::fork();
    if (m_pid == 0) {
        // Only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the prctl call, its death signal will never come; the changed
        // parent id reveals this.
        if (::getppid() != parent) ::_exit(126);
        ::dup2(input, STDIN_FILENO);
        // The copy made by dup2 does not inherit close-on-exec, so it stays open in the new
        // program while the original closes.
        if (output >= 0) ::dup2(output, STDOUT_FILENO);
        if (errors >= 0) ::dup2(errors, STDERR_FILENO);
        ::execvpe(argp[0], argp.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] ssize_t written = ::write(execFailed[1], &error, sizeof error);
        ::_exit(127);
    }

    // The parent must drop its write ends first, or the read below would never see the end of the
    // pipe. Aliased descriptors are passed as -1 so that none is closed twice.
    closeAll(
        {input, capture[1], output == capture[1] ? -1 : output, sharedFile ? -1 : errors, execFailed[1]});
    if (m_pid > 0) {
        // The pipe closes on a successful exec with nothing in it; an error number means no program ran.
        int error = 0;
        ssize_t n = -1;
        do
            n = ::read(execFailed[0], &error, sizeof error);
        while (n < 0 && errno == EINTR);
        if (n > 0) {
            // Collects the failed child so that no zombie remains; the object then looks as if
            // nothing was started.
            reap(true);
            m_pid = -1;
            m_status.reset();
        }
    }
    closeAll({execFailed[0]});
    if (m_pid > 0)
        m_stdout = capture[0];
    else
        closeAll({capture[0]});
}

ChildProcess::~ChildProcess() {
    stop();
    if (m_stdout >= 0) ::close(m_stdout);
}

// Returns whether the exit status is known. A child can be collected only once, hence the early
// return. Death by signal is stored as 128 plus its number, so SIGKILL gives 137.
bool ChildProcess::reap(bool block) {
    if (!started() || m_status) return m_status.has_value();
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
        if (done == m_pid) {
            m_signalled = WIFSIGNALED(status);
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) m_status = -1; // not ours to wait for any more
        return m_status.has_value();
    }
}

bool ChildProcess::running() {
    return started() && !reap(false);
}

// Bytes after the newline stay in m_buffer: from "ab\ncd" the call returns "ab" and keeps "cd".
// The deadline covers the whole call, so output trickling in does not extend it.
bool ChildProcess::readLine(std::string& line, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const size_t newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return true;
        }
        if (m_stdout < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{m_stdout, POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[512];
        const ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
        if (n <= 0) return false;
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

// An empty result means either that time ran out or that no child was started.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (started() && !reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_status;
}

std::optional<int> ChildProcess::waitForExit() {
    reap(true);
    return m_status;
}

void ChildProcess::stop() {
    // Checking first also collects a child that has already ended, so no signal goes to a process
    // id that may have been reused.
    if (!running()) return;
    ::kill(m_pid, SIGTERM);
    if (waitForExit(std::chrono::seconds(3))) return;
    ::kill(m_pid, SIGKILL);
    waitForExit();
}

int runProcess(const std::vector<std::string>& argv, const std::filesystem::path& stdoutFile,
               const std::filesystem::path& stderrFile) {
    ProcessOptions options;
    options.stdoutFile = stdoutFile;
    options.stderrFile = stderrFile;
    ChildProcess child(argv, options);
    const std::optional<int> status = child.waitForExit();
    // Failure to start and death by signal both become -1, so the 128-based codes never reach the
    // caller.
    return status && !child.endedBySignal() ? *status : -1;
}

std::optional<std::filesystem::path> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string list = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Equality is allowed so that an empty last entry is still tried; an empty entry leaves just
    // the name, relative to the current directory.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::filesystem::path candidate = std::filesystem::path(list.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace corvel::test
