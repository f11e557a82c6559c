// Start-up of the game itself, headless: the CPU time (user + system) of a child process that
// runs the game from exec to the frame where the main scene reports itself ready (the fifth
// frame headless, with no servers configured), and ends there; target: at most 40 ms. Every
// run starts in a fresh data directory, as a first launch does, and must print the main
// scene's ready line, or the benchmark fails.
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* ReadyLine = "MainSceneManager - scene ready";
constexpr const char* FramesToReady = "5";

struct ChildRun {
    double cpuSeconds = 0;
    bool ready = false;
};

ChildRun runGame() {
    std::string folder = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
    char* pattern = folder.data();
    ChildRun run;
    if (!mkdtemp(pattern)) return run;
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(CORVEL_GAME_BINARY, CORVEL_GAME_BINARY, "--headless", "--frames", FramesToReady, "--data-dir",
              pattern, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
        };
        run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        run.ready = output.find(ReadyLine) != std::string::npos;
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return run;
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const ChildRun run = runGame();
        if (!run.ready) {
            state.SkipWithError("the game did not reach its main scene");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
    }
}

BENCHMARK(BM_StartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::fastest);

} // namespace

int main(int argc, char** argv) {
    return bench::runAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
        reporter.printTime("start-up to the main scene ready, headless, CPU", "BM_StartUp", 40);
    });
}
