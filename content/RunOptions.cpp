/*
 * Turns the command line into a RunOptions, and that into the engine's options. parseRunOptions
 * binds a parser to the caller's struct, so absent flags leave its defaults standing, and
 * engineOptions later reads some of them (a width of 0, no seed, an empty data directory) as
 * choices still to make. It settles headless first, because screen size and data folder depend on
 * it. The size and seed it picks are written back to the struct, so the caller sees what the run
 * uses. The last two functions build screenshot paths and make their directory on the way.
 */
#include "content/RunOptions.h"

#include "platform/cli/AssetsFolder.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/PreferencePath.h"

#include "BuildVersion.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace content {

namespace {

// --screen WxH: each side a whole number of pixels from 16 to 8192.
bool parseScreen(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "1080x1920x2" fails: its second side is "1920x2", which from_chars
    // does not read to the end.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](std::string_view digits, int& out) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // An empty side fails through ec, and trailing letters or spaces fail because the digits
        // must reach the end of the text. Too large a number for an int also comes back as an
        // error, not as a wrapped value.
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 16 && out <= 8192;
    };
    // The width is already stored when the height turns out bad, so the outputs mean something
    // only after a true result.
    return side(std::string_view(text).substr(0, x), width) &&
           side(std::string_view(text).substr(x + 1), height);
}

// The flags, their help and their checks, bound to `out`.
void describe(CLI::App& app, RunOptions& out) {
    using platform::cli::inRange;
    // The options below keep references to `out` and act on them during the parse, so `out` has to
    // live until the parse is over.
    app.description(
        "corvel-yard: the game. Breaks pixel pictures into blocks with two flippers, in a window or\n"
        "headless (no window, a fixed simulated time step, deterministic under --seed).");
    app.footer(
        "Without --data-dir, a window keeps the player's progress in the platform's preference folder;\n"
        "an --autoplay or --headless run uses a fresh temporary folder instead, removed at its end.\n"
        "Environment: CORVEL_ASSETS (the folder of the game's files), CORVEL_TIMESTAMP_HOST,\n"
        "CORVEL_REMOTE_DATA_HOST, CORVEL_CROSSPROMO_HOST, CORVEL_CA_BUNDLE, CORVEL_REQUEST_TIMEOUT,\n"
        "CORVEL_AD_AGENT (see assets/settings.json).");
    app.add_flag("--headless", out.headless,
                 "run without a window (also chosen when no display is available)");
    // The kind is optional: a word after --autoplay that is no option names it.
    app.add_option_function<std::vector<std::string>>(
           "--autoplay",
           [&out](const std::vector<std::string>& kind) {
               out.autoplay = true;
               // Given alone, CLI11 hands over no word or an empty one; any other has passed the check.
               if (!kind.empty() && !kind.front().empty()) out.bot = *botKindNamed(kind.front());
           },
           "a bot presses the popups' buttons and plays the flippers: aimed (the default) like a quick\n"
           "human, masher alternates them blindly every 170 ms, idle never touches them")
        ->type_name("[KIND]")
        ->expected(0, 1)
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                // To CLI11 an empty string from a validator means the value passes, and anything
                // else is the error text. The empty name has to pass for a bare --autoplay.
                return name.empty() || botKindNamed(name)
                           ? ""
                           : "takes aimed, masher or idle, not \"" + name + "\"";
            },
            ""));
    app.add_flag("--quiet", out.quiet, "the console shows warnings and errors only");
    app.add_flag("--verbose", out.verbose, "the console also shows debug lines (every ball contact)");
    app.add_flag("--ad-overlay", out.adOverlay,
                 "show the ad test overlay from the first frame (key A toggles it in the main scene)");
    // Levels start at 1 here, which keeps the field's default of 0 free to mean that no level was
    // asked for.
    app.add_option("--level", out.level, "start at level N (saved, as if the player had reached it)")
        ->type_name("N")
        ->check(inRange(1, 1'000'000));
    // Zero is a valid count, so the absent flag is told apart by the field's default of -1.
    app.add_option("--frames", out.frames, "end the run after N frames")
        ->type_name("N")
        ->check(inRange(0LL, 1'000'000'000'000LL));
    // The seed goes into an optional, so --seed 0 counts as a given seed and engineOptions draws
    // none.
    app.add_option_function<std::uint64_t>(
           "--seed", [&out](std::uint64_t seed) { out.seed = seed; },
           "seed of the run's randomness (headless runs are deterministic); without it a seed is drawn\n"
           "and logged")
        ->type_name("N")
        ->check(inRange<std::uint64_t>(0, UINT64_MAX));
    // The check below has parsed the same text by the time this callback runs, so the result of
    // parseScreen can be dropped and both sides are set together.
    app.add_option_function<std::string>(
           "--screen",
           [&out](const std::string& text) { parseScreen(text, out.screenWidth, out.screenHeight); },
           "screen size in pixels (default 1080x1920 headless; a window opens at 9:16 as tall as the\n"
           "display's usable height, and can be resized)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Throwaway outputs: the check must not touch the options, since it may still
                // refuse the text.
                int width = 0, height = 0;
                if (parseScreen(text, width, height)) return {};
                return "\"" + text + "\" is not WIDTHxHEIGHT, each from 16 to 8192 pixels (e.g. 1080x1920)";
            },
            ""));
    app.add_option("--data-dir", out.dataDirectory,
                   "persistent data directory, made when missing (default: see below)")
        ->type_name("DIR");
    app.add_option("--screenshot", out.screenshot, "save the last frame of the run as a PNG")
        ->type_name("FILE");
    app.add_option("--win-screenshot", out.winScreenshot, "save the first win popup, its stars in, as a PNG")
        ->type_name("FILE");
    // Takes two words, and application_index(0) limits the range check to the first. Without it
    // the directory's name would be checked as a number too.
    app.add_option_function<std::vector<std::string>>(
           "--screenshot-every",
           [&out](const std::vector<std::string>& values) {
               out.screenshotEvery = std::stoll(values.at(0));
               out.screenshotDirectory = values.at(1);
           },
           "save every Nth frame as DIR/frame-NNNNNN.png (for window tests)")
        ->option_text("N DIR")
        ->expected(2)
        ->check(CLI::Validator(inRange(1LL, 1'000'000'000LL)).application_index(0));
    app.add_option("--moment-shots", out.momentShotsDirectory,
                   "save a few frames after the first break, win and kicker kick as DIR/break-NN.png,\n"
                   "DIR/win-NN.png, DIR/kick-NN.png (NN frames after), and after the first fire, switch,\n"
                   "bumper kick and well pull as DIR/fire-NN.png, DIR/switch-NN.png, DIR/bumper-NN.png,\n"
                   "DIR/well-NN.png")
        ->type_name("DIR");
}

} // namespace

platform::cli::Parsed parseRunOptions(int argc, const char* const* argv, RunOptions& out,
                                      std::string& message) {
    CLI::App app{"", "corvel-yard"};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    describe(app, out);
    return platform::cli::parseQuietly(app, argc, argv, message);
}

platform::LogLevel consoleLevel(const RunOptions& run) {
    if (run.quiet) return platform::LogLevel::Warning;
    return run.verbose ? platform::LogLevel::Debug : platform::LogLevel::Info;
}

// Takes the resolved headless state, not run.headless, because a run that fell back to headless
// for lack of a display must leave the player's folder alone as well.
bool usesTemporaryData(const RunOptions& run, bool headless) {
    return run.dataDirectory.empty() && (run.autoplay || headless);
}

// Call it once per run: a second call would take the size and seed written back by the first as
// the user's own, and so skip the window's fit to 9:16.
platform::EngineOptions engineOptions(RunOptions& run) {
    platform::EngineOptions o;
    o.openScreen = platform::openDisplay;
    // The window system is only asked about when the user did not choose headless; the message
    // below is therefore kept for the fallback.
    o.headless = run.headless || !platform::Display::windowSystemAvailable();
    if (!run.headless && o.headless)
        platform::Log::info("corvel-yard - no display available: running headless");
    // A window follows the player's resizing; without --screen it opens at the field's 9:16, as
    // tall as the display allows (540 x 960 is the size a headless fallback takes).
    o.resizableScreen = !o.headless;
    // Testing the width is enough, as --screen sets both sides or neither. Both default sizes are
    // 9:16: 1080 x 1920 without a window, 540 x 960 with one.
    if (run.screenWidth == 0) {
        if (!o.headless) o.fitWindowAspect = 9.0f / 16.0f;
        run.screenWidth = o.headless ? 1080 : 540;
        run.screenHeight = o.headless ? 1920 : 960;
    }
    o.screenWidth = run.screenWidth;
    o.screenHeight = run.screenHeight;
    if (!run.seed) {
        // Every run its own draws; the line lets any one of them be played again.
        // 32 bits: the engine's stream takes no more.
        run.seed = std::random_device{}();
        platform::Log::info("corvel-yard - seed " + std::to_string(*run.seed) + " (replay with --seed " +
                            std::to_string(*run.seed) + ")");
    }
    o.seed = *run.seed;
    o.windowTitle = "Corvel Yard";
    // The first match wins. A named directory comes before the temporary one, so --headless
    // --data-dir runs keeps its data in "runs". The preference folder is looked up only for a
    // windowed run without a bot.
    if (!run.dataDirectory.empty()) {
        o.dataDirectory = run.dataDirectory;
    } else if (usesTemporaryData(run, o.headless)) {
        // Left empty: the engine makes a fresh folder and removes it at the end. A bot or a run
        // without a window is nobody's real play, and must never touch the player's progress.
    } else if (std::filesystem::path pref = platform::preferencePath("Corvel", "CorvelYard"); !pref.empty()) {
        o.dataDirectory = pref;
    } else {
        // The platform gave no preference folder, so progress goes to a folder relative to the
        // working directory; starting the game from elsewhere begins with another one.
        o.dataDirectory = "corvel-data";
    }
    o.assetsDirectory = gameAssetsFolder();
    return o;
}

std::filesystem::path gameAssetsFolder() {
    // A folder counts as the game's when it holds config/GameConfig.json, so moving that file
    // means changing this marker and the warning's text too.
    const auto found =
        platform::cli::findAssetsFolder("CORVEL_ASSETS", "corvel-yard", "config/GameConfig.json");
    if (!found.ignoredOverride.empty())
        platform::Log::warning("corvel-yard - CORVEL_ASSETS=" + found.ignoredOverride +
                               " holds no config/GameConfig.json; using " + found.path.string());
    return found.path;
}

std::filesystem::path numberedScreenshot(const std::string& directory, long long frame) {
    std::error_code ignored; // a directory that cannot be made shows as the screenshot's own error
    std::filesystem::create_directories(directory, ignored);
    std::string number = std::to_string(frame);
    // Zeros pad the number so that names sort in frame order: 42 becomes "000042". The size test
    // also guards the subtraction, which is unsigned and would wrap for a number of seven digits
    // or more; such a number stays whole.
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    return std::filesystem::path(directory) / ("frame-" + number + ".png");
}

std::filesystem::path momentScreenshot(const std::string& directory, const std::string& moment,
                                       long long after) {
    std::error_code ignored; // as above
    std::filesystem::create_directories(directory, ignored);
    std::string number = std::to_string(after);
    // Two digits are enough for the frames in MomentShotFrames: "win" with 6 gives win-06.png,
    // with 48 win-48.png.
    if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
    return std::filesystem::path(directory) / (moment + "-" + number + ".png");
}

} // namespace content
