// corvel-playtest: how the game plays, measured. Runs the autoplay bot (which plays like a
// quick human) over every level picture and a list of seeds, each game headless in a child
// process of its own, several at once, and prints one row per level: how many seeds cleared
// it, the median and worst game time to clear, losses per clear, the longest time any ball
// rested, and the blocks left at each loss. A tool and a benchmark: nothing here is a test.
#include "PlaytestRun.h"

#include "BuildVersion.h"
#include "content/RunOptions.h"
#include "platform/cli/CommandLine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    int seeds = 10;
    int jobs = 6;
    double minutes = 10;
    std::vector<int> pictures; // empty: all
};

// Empty to go on, else the exit code (the help, the version or a usage error printed).
std::optional<int> parse(int argc, char** argv, Options& o) {
    using platform::cli::inRange;
    CLI::App app{
        "corvel-playtest: the autoplay bot over every level picture and seeds 1 to N, headless, one\n"
        "child process per game; prints the pacing table.",
        "corvel-playtest"};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    app.add_option("--seeds", o.seeds, "seeds 1 to N (default 10)")
        ->type_name("N")
        ->check(inRange(1, 10'000));
    app.add_option("--jobs", o.jobs, "games at once (default 6)")->type_name("N")->check(inRange(1, 256));
    app.add_option("--minutes", o.minutes, "game minutes before a level counts as not cleared (default 10)")
        ->type_name("M")
        ->check(inRange(0.01, 600.0));
    app.add_option("--pictures", o.pictures, "only these picture indices of the level list (from 0)")
        ->type_name("I,J,...")
        ->delimiter(',')
        ->check(inRange(0, 255));
    return platform::cli::parse(app, argc, argv);
}

struct Job {
    int picture;
    std::uint64_t seed;
};

// One child process per game: a game's engine is the only one in its process.
std::vector<playtest::RunResult> runAll(const std::vector<Job>& jobs, const Options& o,
                                        const std::filesystem::path& assets) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("corvel-playtest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::map<pid_t, size_t> running;
    std::vector<playtest::RunResult> results;
    size_t next = 0;
    auto resultFile = [&](size_t i) { return folder / ("run-" + std::to_string(i) + ".txt"); };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                const Job& job = jobs[next];
                const auto r = playtest::playLevel(job.picture, job.seed, o.minutes * 60, assets);
                std::ofstream(resultFile(next)) << playtest::encode(r) << '\n';
                std::fflush(nullptr);
                ::_exit(0);
            }
            if (pid < 0) {
                std::perror("corvel-playtest: fork");
                break;
            }
            running[pid] = next++;
        }
        int status = 0;
        const pid_t done = ::wait(&status);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        std::ifstream in(resultFile(it->second));
        std::string line;
        playtest::RunResult r;
        if (std::getline(in, line) && playtest::decode(line, r))
            results.push_back(r);
        else
            std::cerr << "corvel-playtest: game " << it->second << " left no result\n";
        running.erase(it);
    }
    std::filesystem::remove_all(folder);
    return results;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", s);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (auto exit = parse(argc, argv, o)) return *exit;
    platform::Log::setConsoleEnabled(false); // the table is the output
    const std::filesystem::path assets = content::gameAssetsFolder();
    const int count = playtest::pictureCount(assets);
    if (count == 0) {
        std::cerr << "corvel-playtest: no level pictures in " << assets << "\n";
        return 1;
    }
    for (int picture : o.pictures)
        if (picture >= count)
            return platform::cli::usageError("corvel-playtest", "--pictures: " + std::to_string(picture) +
                                                                    " is not a picture index from 0 to " +
                                                                    std::to_string(count - 1));
    if (o.pictures.empty())
        for (int i = 0; i < count; ++i)
            o.pictures.push_back(i);
    std::vector<Job> jobs;
    for (int picture : o.pictures)
        for (int s = 1; s <= o.seeds; ++s)
            jobs.push_back({picture, static_cast<std::uint64_t>(s)});
    const auto results = runAll(jobs, o, assets);

    std::printf(
        "| level | picture | blocks | cleared | median s | worst s | losses per clear | longest rest s | "
        "blocks left at each loss |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (int picture : o.pictures) {
        std::vector<playtest::RunResult> rows;
        for (const auto& r : results)
            if (r.picture == picture) rows.push_back(r);
        if (rows.empty()) continue;
        std::vector<double> times;
        int cleared = 0, losses = 0;
        double rest = 0;
        std::string left;
        for (const auto& r : rows) {
            // A level not cleared in time counts as longer than any cleared one.
            times.push_back(r.cleared ? r.seconds : 1e9);
            cleared += r.cleared ? 1 : 0;
            losses += r.losses;
            rest = std::max(rest, r.longestRest);
            for (int b : r.blocksLeftAtLosses)
                left += (left.empty() ? "" : " ") + std::to_string(b);
        }
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        auto shown = [&](double t) { return t >= 1e8 ? ">" + seconds(o.minutes * 60) : seconds(t); };
        // Level N shows picture N; the first and the last pictures only come by a random draw.
        const std::string level = picture == 0 || picture == count - 1 ? "random" : std::to_string(picture);
        char lossesPerClear[32];
        std::snprintf(lossesPerClear, sizeof lossesPerClear, "%.1f",
                      cleared ? static_cast<double>(losses) / cleared : static_cast<double>(losses));
        char restText[32];
        std::snprintf(restText, sizeof restText, "%.2f", rest);
        std::printf("| %s | %s | %d | %d/%zu | %s | %s | %s | %s | %s |\n", level.c_str(),
                    rows.front().pictureName.c_str(), rows.front().blocks, cleared, n, shown(median).c_str(),
                    shown(times.back()).c_str(), lossesPerClear, restText, left.empty() ? "-" : left.c_str());
    }
    return 0;
}
