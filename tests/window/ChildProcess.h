// A child process for the window tests: started without a shell, with extra environment
// variables and its output in a file; stopped (SIGTERM, then SIGKILL) when it goes out of scope.
#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts a program with posix_spawnp and tracks its life through a process id and an exit status.
// The constructor merges the caller's variables over the inherited environment, then redirects all
// three standard streams. Later calls go through poll(), which collects the status without
// blocking; once it is stored, the process counts as ended.
extern char** environ;

namespace corvel::test {

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                 const std::filesystem::path& outputPath) {
        std::vector<std::string> entries;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            // Drops an inherited variable when env sets the same name: with DISPLAY in env,
            // "DISPLAY=:0" is cut at '=' to "DISPLAY" and skipped, so no name appears twice.
            if (!env.count(entry.substr(0, entry.find('=')))) entries.push_back(entry);
        }
        for (const auto& [name, value] : env)
            entries.push_back(name + "=" + value);
        std::vector<char*> envp, argv;
        // Pointers are taken only after entries is complete, since another push_back could move
        // the strings and leave them dangling.
        for (auto& e : entries)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order added, so descriptor 2 copies the already redirected 1 and
        // both share one file offset.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool running() {
        poll();
        return started() && !m_status;
    }
    // The exit code once it exited normally within the time; nothing otherwise.
    std::optional<int> waitExit(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        // The state is tested before the clock, so even a zero timeout polls once.
        while (running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!m_status || !WIFEXITED(*m_status)) return std::nullopt;
        return WEXITSTATUS(*m_status);
    }
    void stop() {
        if (!running()) return;
        ::kill(m_pid, SIGTERM);
        if (waitExit(std::chrono::seconds(3))) return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_status = status;
    }

private:
    void poll() {
        if (!started() || m_status) return;
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, which leaves m_status empty.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
    }

    pid_t m_pid = -1;
    std::optional<int> m_status;
};

} // namespace corvel::test
