#include "content/RunOptions.h"

#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/PreferencePath.h"

#include <charconv>
#include <cstdlib>
#include <random>

namespace content {

namespace {
template <class T> bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

bool parseRunOptions(int argc, char** argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--headless")
            out.headless = true;
        else if (arg == "--autoplay")
            out.autoplay = true;
        else if (arg == "--quiet")
            out.quiet = true;
        else if (arg == "--ad-overlay")
            out.adOverlay = true;
        else if (arg == "--verbose")
            out.verbose = true;
        else if (arg == "--level") {
            if (!value(v) || !parseNumber(v, out.level) || out.level < 1) {
                error = "--level needs a level number, 1 or more";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v) || !parseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a count of frames";
                return false;
            }
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed)) {
                error = "--seed needs a whole number";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--screen") {
            if (!value(v)) return false;
            auto x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), out.screenWidth) ||
                !parseNumber(v.substr(x + 1), out.screenHeight) || out.screenWidth < 16 ||
                out.screenHeight < 16 || out.screenWidth > 8192 || out.screenHeight > 8192) {
                error = "--screen needs WIDTHxHEIGHT in pixels, e.g. 1080x1920";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(out.dataDirectory)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--win-screenshot") {
            if (!value(out.winScreenshot)) return false;
        } else if (arg == "--moment-shots") {
            if (!value(out.momentShotsDirectory)) return false;
        } else if (arg == "--screenshot-every") {
            if (!value(v) || !parseNumber(v, out.screenshotEvery) || out.screenshotEvery < 1 ||
                !value(out.screenshotDirectory)) {
                error = "--screenshot-every needs a count of frames and a directory";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string runOptionsHelp() {
    return "usage: corvel-yard [options]\n"
           "  --help             show this list\n"
           "  --headless         run without a window (also chosen when no display is available)\n"
           "  --autoplay         a bot plays the flippers and presses the popups' buttons\n"
           "  --quiet            the console shows warnings and errors only\n"
           "  --ad-overlay       show the ad test overlay from the first frame (key A toggles it\n"
           "                     in the main scene)\n"
           "  --verbose          the console also shows debug lines (every ball contact)\n"
           "  --level N          start at level N (saved, as if the player had reached it)\n"
           "  --frames N         end the run after N frames\n"
           "  --seed N           seed of the run's randomness (headless runs are deterministic);\n"
           "                     without it a seed is drawn and logged\n"
           "  --screen WxH       screen size in pixels (default 1080x1920 headless; a window opens at\n"
           "                     9:16 as tall as the display's usable height, and can be resized)\n"
           "  --data-dir DIR     persistent data directory (default: the platform's preference path)\n"
           "  --screenshot FILE  save the last frame of the run as a PNG\n"
           "  --win-screenshot FILE\n"
           "                     save the first win popup, its stars in, as a PNG\n"
           "  --screenshot-every N DIR\n"
           "                     save every Nth frame as DIR/frame-NNNNNN.png (for window tests)\n"
           "  --moment-shots DIR save a few frames after the first break, win and kicker kick as\n"
           "                     DIR/break-NN.png, DIR/win-NN.png, DIR/kick-NN.png (NN frames after),\n"
           "                     and after the first fire, switch, bumper kick and well pull as\n"
           "                     DIR/fire-NN.png, DIR/switch-NN.png, DIR/bumper-NN.png, DIR/well-NN.png\n";
}

platform::LogLevel consoleLevel(const RunOptions& run) {
    if (run.quiet) return platform::LogLevel::Warning;
    return run.verbose ? platform::LogLevel::Debug : platform::LogLevel::Info;
}

platform::EngineOptions engineOptions(RunOptions& run) {
    platform::EngineOptions o;
    o.headless = run.headless || !platform::Display::windowSystemAvailable();
    if (!run.headless && o.headless)
        platform::Log::info("corvel-yard - no display available: running headless");
    // A window follows the player's resizing; without --screen it opens at the field's 9:16, as
    // tall as the display allows (540 x 960 is the size a headless fallback takes).
    o.resizableScreen = !o.headless;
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
    if (!run.dataDirectory.empty()) {
        o.dataDirectory = run.dataDirectory;
    } else if (std::filesystem::path pref = platform::preferencePath("Corvel", "CorvelYard"); !pref.empty()) {
        o.dataDirectory = pref;
    } else {
        o.dataDirectory = "corvel-data";
    }
    const char* assets = std::getenv("CORVEL_ASSETS");
    o.assetsDirectory = assets && *assets ? assets : CORVEL_DEFAULT_ASSETS;
    return o;
}

std::filesystem::path numberedScreenshot(const std::string& directory, long long frame) {
    std::error_code ignored; // a directory that cannot be made shows as the screenshot's own error
    std::filesystem::create_directories(directory, ignored);
    std::string number = std::to_string(frame);
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    return std::filesystem::path(directory) / ("frame-" + number + ".png");
}

std::filesystem::path momentScreenshot(const std::string& directory, const std::string& moment,
                                       long long after) {
    std::error_code ignored; // as above
    std::filesystem::create_directories(directory, ignored);
    std::string number = std::to_string(after);
    if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
    return std::filesystem::path(directory) / (moment + "-" + number + ".png");
}

} // namespace content
