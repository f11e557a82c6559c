// corvel-kit-example, the example host, run as a child process against corvel-devserver:
// the listener lines a host sees, and a clean run without a configured server.
#include "tests/support/ChildProcess.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/TempDir.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using corvel::test::ChildProcess;
using corvel::test::DevServerProcess;

namespace {

// Starts the example host as a child process, collects its output lines and exit code, and
// compares them with the listener calls expected. The server's address and certificate bundle
// reach the child through environment variables, so they must be set before the run and are
// removed after it, because later tests share this process's environment. A run uses a temporary
// data directory of its own unless the test passes one in to keep the cache between runs.
struct ExampleRun {
    std::vector<std::string> lines;
    int exitCode = -1;
};

ExampleRun runExample(const std::vector<std::string>& args, const std::filesystem::path& dataDir) {
    std::vector<std::string> argv = {std::string(CORVEL_BINARY_DIR) + "/corvel-kit-example", "--data-dir",
                                     dataDir.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child(argv, corvel::test::ProcessOptions().capture());
    ExampleRun run;
    std::string line;
    // The output is drained before waiting for the exit, because a child blocked on a full pipe
    // would never finish.
    while (child.readLine(line, std::chrono::seconds(20)))
        run.lines.push_back(line);
    // A child still running after the time-out yields -1, so a hang fails the checks for exit code
    // 0.
    run.exitCode = child.waitForExit(std::chrono::seconds(20)).value_or(-1);
    return run;
}

ExampleRun runExample(const std::vector<std::string>& args) {
    // The directory lives until the inner call has returned, by which time the child has been
    // waited for.
    corvel::test::TempDir data;
    return runExample(args, data.path());
}

bool has(const ExampleRun& run, const std::string& line) {
    for (const auto& l : run.lines)
        if (l == line) return true;
    return false;
}

} // namespace

TEST(KitExample, PrintsTheListenerCallsOfAHost) {
    DevServerProcess server({{"--quiet"}, true});
    // The port is known only once the server runs, so the address is built here. The final 1
    // replaces any value inherited from the caller's environment.
    setenv("CORVEL_CROSSPROMO_HOST", ("127.0.0.1:" + std::to_string(server.httpsPort())).c_str(), 1);
    setenv("CORVEL_CA_BUNDLE", DevServerProcess::caBundle().c_str(), 1);
    ExampleRun run = runExample({"--frames", "300", "--placement", "menu", "--show"});
    unsetenv("CORVEL_CROSSPROMO_HOST");
    unsetenv("CORVEL_CA_BUNDLE");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), "SdkReady");
    // Only SdkReady has a fixed place. The other lines are looked for anywhere, so the order in
    // which the placements' downloads finish does not matter.
    for (const char* line :
         {"PlacementReady menu 7", "PlacementReady menu 31", "WillShowAd menu 7", "DidShowAd menu 7"})
        EXPECT_TRUE(has(run, line)) << line;
}

TEST(KitExample, ShowsNothingUnlessAskedAndWritesTheShownFrame) {
    DevServerProcess server({{"--quiet"}, true});
    setenv("CORVEL_CROSSPROMO_HOST", ("127.0.0.1:" + std::to_string(server.httpsPort())).c_str(), 1);
    setenv("CORVEL_CA_BUNDLE", DevServerProcess::caBundle().c_str(), 1);
    ExampleRun quiet = runExample({"--frames", "200"});
    corvel::test::TempDir out;
    const std::filesystem::path shot = out.path() / "shown.png";
    ExampleRun shown = runExample({"--frames", "200", "--show", "--screenshot", shot.string()});
    unsetenv("CORVEL_CROSSPROMO_HOST");
    unsetenv("CORVEL_CA_BUNDLE");
    EXPECT_TRUE(has(quiet, "PlacementReady menu 7"));
    EXPECT_FALSE(has(quiet, "WillShowAd menu 7")) << "no --show, no show";
    EXPECT_TRUE(has(shown, "DidShowAd menu 7"));
    ASSERT_TRUE(std::filesystem::is_regular_file(shot));
    auto picture = platform::Texture::load(shot);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1080);
    // The centre shows the interstitial's picture, not the empty dark screen.
    platform::Color32 centre = picture->getPixel32(540, 960);
    // The three channels add up to at most 765; a sum over 60 means they average more than 20,
    // brighter than a nearly black background.
    EXPECT_GT(int(centre.r) + int(centre.g) + int(centre.b), 60);
}

// The second run starts from a complete cache: its placement is ready inside the create call,
// before the call returns, and the host still shows it.
TEST(KitExample, ShowsFromACompleteCache) {
    DevServerProcess server({{"--quiet"}, true});
    setenv("CORVEL_CROSSPROMO_HOST", ("127.0.0.1:" + std::to_string(server.httpsPort())).c_str(), 1);
    setenv("CORVEL_CA_BUNDLE", DevServerProcess::caBundle().c_str(), 1);
    corvel::test::TempDir data;
    ExampleRun first = runExample({"--frames", "200"}, data.path());
    // Sharing the data directory is what gives this run its cache, so 20 frames are enough where
    // the first run was given 200.
    ExampleRun second = runExample({"--frames", "20", "--show"}, data.path());
    unsetenv("CORVEL_CROSSPROMO_HOST");
    unsetenv("CORVEL_CA_BUNDLE");
    ASSERT_TRUE(has(first, "PlacementReady menu 7"));
    ASSERT_GE(second.lines.size(), 2u);
    EXPECT_EQ(second.lines[0], "SdkReady");
    // Only the prefix is compared, since either placement of the name may be reported first.
    EXPECT_TRUE(second.lines[1].starts_with("PlacementReady menu ")) << "ready from the cache at once";
    EXPECT_TRUE(std::any_of(second.lines.begin(), second.lines.end(),
                            [](const std::string& line) { return line.starts_with("DidShowAd menu "); }));
}

TEST(KitExample, WithoutAServerTheKitNeverGetsReady) {
    // A value set by whoever started the tests would otherwise reach the child and give it a
    // server.
    unsetenv("CORVEL_CROSSPROMO_HOST");
    ExampleRun run = runExample({"--frames", "5"});
    EXPECT_EQ(run.exitCode, 0);
    // Not even SdkReady is printed, yet the host still runs its five frames and exits with 0.
    EXPECT_TRUE(run.lines.empty());
}
