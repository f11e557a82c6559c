// corvel-playtest: how the game plays, measured. Runs an autoplay bot (aimed: like a quick
// human; masher: both flippers in turn, blind; idle: no flipper at all) over every level
// picture and a list of seeds, each game headless in a child process of its own, several at
// once, and prints a table per bot with one row per level: how many seeds cleared it, the
// median and worst game time to clear, losses per clear, how much of the winning try went
// on the last tenth of the blocks, when the first loss came and how much was broken by
// then, the most balls at once, the longest time any ball rested, and the blocks left at
// each loss. A tool and a benchmark: nothing here is a test.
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
    std::vector<content::BotKind> bots; // empty: aimed
    int seeds = 10;
    int jobs = 6;
    double minutes = 10;
    std::vector<int> pictures; // empty: all
};

// Empty to go on, else the exit code (the help, the version or a usage error printed).
std::optional<int> parse(int argc, char** argv, Options& o) {
    using platform::cli::inRange;
    CLI::App app{"corvel-playtest: autoplay bots over every level picture and seeds 1 to N, headless, one\n"
                 "child process per game; prints a pacing table per bot.",
                 "corvel-playtest"};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    app.add_option_function<std::vector<std::string>>(
           "--bot",
           [&o](const std::vector<std::string>& names) {
               for (const std::string& name : names)
                   o.bots.push_back(*content::botKindNamed(name)); // the check has run first
           },
           "the bots, a table each: aimed (default), masher, idle")
        ->type_name("K,...")
        ->delimiter(',')
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                return content::botKindNamed(name) ? "" : "\"" + name + "\" is not aimed, masher or idle";
            },
            ""));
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
    content::BotKind bot;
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
                const auto r = playtest::playLevel(job.picture, job.seed, job.bot, o.minutes * 60, assets);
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

std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The blocks left at each loss, fewest first; a long list ends with how many more there were.
std::string blocksLeft(std::vector<int> left) {
    constexpr size_t Shown = 16;
    if (left.empty()) return "-";
    std::sort(left.begin(), left.end());
    std::string text;
    for (size_t i = 0; i < left.size() && i < Shown; ++i)
        text += (text.empty() ? "" : " ") + std::to_string(left[i]);
    if (left.size() > Shown) text += " and " + std::to_string(left.size() - Shown) + " more";
    return text;
}

void printTable(content::BotKind bot, const std::vector<playtest::RunResult>& results, const Options& o,
                int count) {
    std::printf("bot %s, seeds 1 to %d, at most %s game minutes a level\n\n", content::botKindName(bot),
                o.seeds, format("%g", o.minutes).c_str());
    std::printf(
        "| level | picture | blocks | cleared | median s | worst s | losses per clear | last 10 %% of "
        "blocks, share of the try | first loss s | broken at first loss | most balls | longest rest "
        "s | blocks left at each loss |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int picture : o.pictures) {
        std::vector<playtest::RunResult> rows;
        for (const auto& r : results)
            if (r.picture == picture && r.bot == bot) rows.push_back(r);
        if (rows.empty()) continue;
        std::vector<double> times, shares, firstLosses, brokenShares;
        std::vector<int> left;
        int cleared = 0, losses = 0, balls = 0;
        double rest = 0;
        for (const auto& r : rows) {
            // A level not cleared in time counts as longer than any cleared one.
            times.push_back(r.cleared ? r.seconds : 1e9);
            cleared += r.cleared ? 1 : 0;
            losses += r.losses;
            rest = std::max(rest, r.longestRest);
            balls = std::max(balls, r.mostBalls);
            if (r.cleared) shares.push_back(r.lastTenthShare);
            if (r.firstLossAt >= 0) {
                firstLosses.push_back(r.firstLossAt);
                brokenShares.push_back(r.brokenAtFirstLoss);
            }
            left.insert(left.end(), r.blocksLeftAtLosses.begin(), r.blocksLeftAtLosses.end());
        }
        std::sort(times.begin(), times.end());
        auto shown = [&](double t) {
            return t >= 1e8 ? ">" + format("%.0f", o.minutes * 60) : format("%.0f", t);
        };
        auto percent = [](double share) { return format("%.0f %%", 100 * share); };
        // Medians, with the worst case beside them.
        const std::string share = shares.empty()
                                      ? "-"
                                      : percent(median(shares)) + " (worst " +
                                            percent(*std::max_element(shares.begin(), shares.end())) + ")";
        const std::string firstLoss =
            firstLosses.empty()
                ? "-"
                : format("%.0f", median(firstLosses)) + " (" +
                      format("%.0f", *std::min_element(firstLosses.begin(), firstLosses.end())) + " to " +
                      format("%.0f", *std::max_element(firstLosses.begin(), firstLosses.end())) + ", " +
                      std::to_string(firstLosses.size()) + " seeds)";
        const std::string broken =
            brokenShares.empty()
                ? "-"
                : percent(median(brokenShares)) + " (worst " +
                      percent(*std::max_element(brokenShares.begin(), brokenShares.end())) + ")";
        // Level N shows picture N; the first and the last pictures only come by a random draw.
        const std::string level = picture == 0 || picture == count - 1 ? "random" : std::to_string(picture);
        // With no clear there is nothing to divide by: the losses are shown as they are.
        const std::string perClear = cleared ? format("%.1f", static_cast<double>(losses) / cleared)
                                             : "- (" + std::to_string(losses) + " losses)";
        std::printf("| %s | %s | %d | %d/%zu | %s | %s | %s | %s | %s | %s | %d | %s | %s |\n", level.c_str(),
                    rows.front().pictureName.c_str(), rows.front().blocks, cleared, rows.size(),
                    shown(median(times)).c_str(), shown(times.back()).c_str(), perClear.c_str(),
                    share.c_str(), firstLoss.c_str(), broken.c_str(), balls, format("%.2f", rest).c_str(),
                    blocksLeft(left).c_str());
    }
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
    if (o.bots.empty()) o.bots.push_back(content::BotKind::Aimed);
    std::vector<Job> jobs;
    for (content::BotKind bot : o.bots)
        for (int picture : o.pictures)
            for (int s = 1; s <= o.seeds; ++s)
                jobs.push_back({bot, picture, static_cast<std::uint64_t>(s)});
    const auto results = runAll(jobs, o, assets);
    for (size_t i = 0; i < o.bots.size(); ++i) {
        if (i > 0) std::printf("\n");
        printTable(o.bots[i], results, o, count);
    }
    return 0;
}
