// A child process for tests: started from an argument vector (no shell, PATH searched), with
// extra environment variables, its output in files or piped back line by line; stopped
// (SIGTERM, then SIGKILL) when this object goes away, and killed if the test process dies.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvel::test {

struct ProcessOptions {
    // Set in the child on top of the test's own environment (replacing a variable of that name).
    std::map<std::string, std::string> environment;
    // Empty: the test's own stream. The same path for both: one file, in the order written.
    std::filesystem::path stdoutFile;
    std::filesystem::path stderrFile;
    // The child's stdout comes back through readLine(); stdoutFile is then not used.
    bool captureStdout = false;

    ProcessOptions& set(const std::string& name, const std::string& value) {
        environment[name] = value;
        return *this;
    }
    // Stdout and stderr in one file.
    ProcessOptions& outputTo(const std::filesystem::path& file) {
        stdoutFile = stderrFile = file;
        return *this;
    }
    ProcessOptions& capture() {
        captureStdout = true;
        return *this;
    }
};

class ChildProcess {
public:
    // Its stdin is /dev/null: a child never reads the test's input.
    explicit ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    bool running();
    // One line of the captured stdout without its newline; false at end of output or time-out.
    bool readLine(std::string& line, std::chrono::milliseconds timeout);
    // The exit status (128 + the signal when a signal ended it); nothing while it still runs
    // at the time-out, or when it never started.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Waits as long as it takes.
    std::optional<int> waitForExit();
    bool endedBySignal() const { return m_signalled; }
    // SIGTERM, a grace period of a few seconds, then SIGKILL.
    void stop();

private:
    bool reap(bool block);

    pid_t m_pid = -1;
    int m_stdout = -1;
    std::string m_buffer;
    std::optional<int> m_status;
    bool m_signalled = false;
};

// Runs a program to its end, stdout and stderr optionally in files (the same path for both:
// one file). Its exit status, or -1 when it could not start or a signal ended it.
int runProcess(const std::vector<std::string>& argv, const std::filesystem::path& stdoutFile = {},
               const std::filesystem::path& stderrFile = {});

// The full path of a program found on PATH, or nothing.
std::optional<std::filesystem::path> findOnPath(const std::string& name);

} // namespace corvel::test
