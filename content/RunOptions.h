// The executable's command line.
#pragma once

#include "content/autoplay/BotKind.h"
#include "platform/cli/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <optional>
#include <string>

namespace content {

struct RunOptions {
    bool headless = false;
    bool autoplay = false; // a bot plays the flippers
    BotKind bot = BotKind::Aimed;
    bool quiet = false;     // the console shows warnings and errors only
    bool adOverlay = false; // the ad test overlay from the first frame
    bool verbose = false;   // the console also shows debug lines (every ball contact)
    int level = 0;          // > 0: the run starts at this level, saved as a real level change
    long long frames = -1;
    std::optional<uint64_t> seed;          // none: drawn from entropy and logged, so the run can be replayed
    int screenWidth = 0, screenHeight = 0; // 0: the default for the display kind
    std::string dataDirectory;
    std::string screenshot;
    std::string winScreenshot; // a PNG of the first win popup, its stars in
    // Test hook: a PNG of every Nth frame into a directory (0: off).
    long long screenshotEvery = 0;
    std::string screenshotDirectory;
    // Debug hook: PNGs of a few frames after the run's first break, first win and first kick of
    // the kicker, to look at the feedback (DIR/break-NN.png, DIR/win-NN.png, DIR/kick-NN.png;
    // NN frames after the moment).
    std::string momentShotsDirectory;
};

// Reads the command line into `out` without printing: what it asks for, with the help, the
// version line or the usage error's one line in `message`.
platform::cli::Parsed parseRunOptions(int argc, const char* const* argv, RunOptions& out,
                                      std::string& message);
// The game's authored files: CORVEL_ASSETS when it names a folder holding them (a warning says
// when it does not), else those installed beside the executable or the build tree's.
std::filesystem::path gameAssetsFolder();
// Why a data folder cannot be used (made when missing, then written to), or empty when it can.
std::string unusableDataDirectory(const std::filesystem::path& directory);
// Whether the run keeps its data in a fresh temporary folder: an --autoplay or headless run
// without --data-dir. Only real play in a window uses the player's own folder.
bool usesTemporaryData(const RunOptions& run, bool headless);
// The console's level for these options (quiet wins over verbose).
platform::LogLevel consoleLevel(const RunOptions& run);
// Resolves defaults: headless when asked or when no window system is there.
platform::EngineOptions engineOptions(RunOptions& run);
// DIR/frame-NNNNNN.png of --screenshot-every (the directory is made when missing).
std::filesystem::path numberedScreenshot(const std::string& directory, long long frame);
// Seconds the win popup shows before --win-screenshot takes it: its stars have come in.
inline constexpr double WinShotDelay = 1.1;
// The frames after a moment that --moment-shots saves.
inline constexpr long long MomentShotFrames[] = {1, 6, 12, 24, 48};
// DIR/<moment>-NN.png of --moment-shots (the directory is made when missing).
std::filesystem::path momentScreenshot(const std::string& directory, const std::string& moment,
                                       long long after);

} // namespace content
