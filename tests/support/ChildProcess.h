// A child process for tests: started from an argument vector (no shell), optionally with its
// stdout piped back, always ended when this object goes away or the test process dies.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvel::test {

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, bool captureStdout);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // One line of the child's stdout without its newline; false at end of output or time-out.
    bool readLine(std::string& line, std::chrono::milliseconds timeout);
    // The exit status (128 + signal when killed), or -1 when it has not ended within `timeout`.
    int waitForExit(std::chrono::milliseconds timeout);
    // SIGTERM, a short grace period, then SIGKILL.
    void stop();

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
    std::string m_buffer;
    bool m_exited = false;
    int m_status = -1;
};

} // namespace corvel::test
