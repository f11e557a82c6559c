// How a headless run of the real executable begins and ends as scripts see it: its seed (drawn
// and logged, or given and then exactly repeatable), its end on SIGTERM or SIGINT (the quit
// save, the summary, exit status 0), and two runs sharing one data folder.
#include "data/SavedDatasFormat.h"
#include "platform/services/Analytics.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string instead of an error, so callers see a failed
// search or comparison, not an exception.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The console of a short autoplay run in a fresh data folder.
std::string runOnce(const std::vector<std::string>& flags) {
    // Each call gets its own folder, so no save from an earlier run can make two runs with the
    // same seed differ.
    corvel::test::TempDir dir;
    std::vector<std::string> args{(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(),
                                  "--headless",
                                  "--autoplay",
                                  "--frames",
                                  "1800",
                                  "--data-dir",
                                  (dir / "data").string()};
    // The caller's flags go after the fixed ones; with none given the run draws its own seed.
    args.insert(args.end(), flags.begin(), flags.end());
    EXPECT_EQ(corvel::test::runProcess(args, dir / "out.txt", dir / "out.txt"), 0);
    return slurp(dir / "out.txt");
}

// The pattern's \1 demands the same number twice: "seed 42 (replay with --seed 42)" gives "42",
// while a hint naming another number gives "". An empty result therefore also means that no seed
// was drawn.
std::string seedOf(const std::string& console) {
    std::smatch match;
    return std::regex_search(console, match, std::regex(R"(seed (\d+) \(replay with --seed \1\))"))
               ? match[1].str()
               : "";
}

// The summary without its wall-time rate, which no two runs share.
std::string summaryOf(const std::string& console) {
    // The match cannot cross a line break and ends at "ball in play" or "balls in play", so
    // whatever follows on the summary line, the rate and the seed, is left out of comparisons.
    std::smatch match;
    return std::regex_search(console, match, std::regex(R"(corvel-yard summary: [^\n]*balls? in play)"))
               ? match[0].str()
               : "";
}

} // namespace

TEST(HeadlessRun, ASeedIsDrawnAndLoggedUnlessOneIsGivenWhichRepeatsTheRunExactly) {
    const std::string first = runOnce({}), second = runOnce({});
    const std::string seed = seedOf(first);
    // Stops here on an empty seed, since it is passed to --seed below.
    ASSERT_FALSE(seed.empty()) << first;
    // The closing line break makes the match cover the whole number: a logged 12 is not found in a
    // summary that says 123.
    EXPECT_NE(first.find("frames/s of wall time, seed " + seed + "\n"), std::string::npos)
        << "the summary names it too";
    EXPECT_NE(seedOf(second), seed) << "every run draws its own";

    const std::string replay = runOnce({"--seed", seed});
    EXPECT_EQ(seedOf(replay), "") << "a given seed is not drawn";
    EXPECT_EQ(summaryOf(replay), summaryOf(first)) << "the logged seed plays the run again";
    const std::string again = runOnce({"--seed", seed});
    // Two missing summaries would compare equal, so one is shown to be there. Through the
    // equalities on either side, this also vouches for the summaries of the replay and the first
    // run.
    ASSERT_FALSE(summaryOf(again).empty());
    EXPECT_EQ(summaryOf(again), summaryOf(replay));
}

TEST(HeadlessRun, SigtermAndSigintSaveThenPrintTheSummaryAndExitZero) {
    // A new folder for each signal, so the product.sav waited for below can only come from this
    // round's process.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        corvel::test::TempDir dir;
        corvel::test::ProcessOptions options;
        options.outputTo(dir / "out.txt");
        // No --frames here, unlike the other runs: the process is meant to go on until the signal
        // ends it.
        corvel::test::ChildProcess game({(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                         "--autoplay", "--data-dir", (dir / "data").string()},
                                        options);
        ASSERT_TRUE(game.started());
        // Into play: the run has reached the main scene and written its start.
        for (int i = 0; i < 100 && !fs::exists(dir / "data" / "product.sav"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The wait above also ends when its 100 tries of 100 ms, about 10 seconds, run out, so the
        // file is checked again before the signal is sent.
        ASSERT_TRUE(fs::exists(dir / "data" / "product.sav"));
        ::kill(game.pid(), signal);
        const std::optional<int> status = game.waitForExit(std::chrono::seconds(20));
        ASSERT_TRUE(status);
        // A process killed by the signal's default action would be reported here; the game has to
        // catch it and exit by itself.
        EXPECT_FALSE(game.endedBySignal());
        EXPECT_EQ(*status, 0);
        const std::string console = slurp(dir / "out.txt");
        EXPECT_NE(console.find("corvel-yard summary: "), std::string::npos) << console;
        // Exactly one game_end is expected: none would mean the quit steps were skipped, two that
        // they ran twice.
        int ends = 0;
        for (const auto& event : platform::Analytics::readQueue(dir / "data" / "analytics.jsonl"))
            ends += event.name == "game_end" ? 1 : 0;
        EXPECT_EQ(ends, 1) << "the quit ran";
    }
}

TEST(HeadlessRun, TwoInstancesOnOneFolderBothSaveAndNeitherTearsASave) {
    corvel::test::TempDir dir;
    const fs::path data = dir / "data";
    // Both processes are started in this loop and waited for in the next, so that their runs
    // overlap; waiting inside this one would play them one after the other.
    std::vector<std::unique_ptr<corvel::test::ChildProcess>> games;
    for (int instance = 0; instance < 2; ++instance) {
        corvel::test::ProcessOptions options;
        // Only the data folder is shared. Each process has its own output file, so a failure can
        // be traced to its instance.
        options.outputTo(dir / ("out-" + std::to_string(instance) + ".txt"));
        // Every level won is saved at once: many writes of one file from both.
        games.push_back(std::make_unique<corvel::test::ChildProcess>(
            std::vector<std::string>{(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                     "--autoplay", "--frames", "200000", "--seed",
                                     std::to_string(instance + 1), "--data-dir", data.string()},
            options));
    }
    for (std::size_t instance = 0; instance < games.size(); ++instance) {
        // An empty status means the process had not ended within the time limit, so it is checked
        // before it is read.
        const std::optional<int> status = games[instance]->waitForExit(std::chrono::seconds(120));
        ASSERT_TRUE(status) << instance;
        EXPECT_EQ(*status, 0) << instance;
        const std::string console = slurp(dir / ("out-" + std::to_string(instance) + ".txt"));
        EXPECT_EQ(console.find("cannot save"), std::string::npos) << instance << ": " << console;
    }
    // Either instance may have written last, so the test asks only that the file decodes, not
    // whose progress it holds.
    const auto saved = platform::readFile(data / Game::GameDatas::SavedDatas::FILENAME);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(Game::SavedDatasFormat::decode(*saved)) << "a whole save of one of them";
    // A temporary name still in the folder would mean that a write was begun and never completed
    // or cleaned up.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_FALSE(platform::isTemporaryFileName(entry.path().filename().string())) << entry.path();
}

TEST(HeadlessRun, TemporaryFilesACrashLeftAreRemovedAtStart) {
    corvel::test::TempDir dir;
    const fs::path data = dir / "data";
    // Both names have the form of a temporary file, so the outcome for each rests on its age: the
    // stale one must go, the fresh one must stay.
    const fs::path stale = data / "product.sav.tmp.0123456789ab";
    const fs::path fresh = data / "preferences.json.tmp.ba9876543210"; // another instance's, under way
    for (const fs::path& file : {stale, fresh})
        ASSERT_TRUE(platform::writeFileAtomically(file, std::string_view("cut short")));
    // Moved back one hour from its own write time; the other file keeps the time it was just
    // written.
    fs::last_write_time(stale, fs::last_write_time(stale) - std::chrono::hours(1));
    EXPECT_EQ(corvel::test::runProcess({(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                        "--quiet", "--frames", "5", "--data-dir", data.string()}),
              0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
}
