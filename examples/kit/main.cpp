// corvel-kit-example: starts the cross-promotion kit the way a host game does, with the
// server host from CORVEL_CROSSPROMO_HOST and the CA bundle from CORVEL_CA_BUNDLE, and prints
// one line per listener call until --frames N frames have run; with --show it shows the
// interstitial as soon as it is ready, and --screenshot FILE saves a frame with it on. See --help.
#include "BuildVersion.h"
#include "ExampleListener.h"

#include "crosspromo/TevManager.h"

#include "platform/cli/CommandLine.h"
#include "platform/cli/WritableFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/render/Display.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UISystem.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    std::string placement = "menu";
    long long frames = 600;
    int appId = 1;
    std::string dataDir;
    bool window = false;
    bool show = false;
    std::string screenshot;
};

template <class T> bool number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty to go on, else the exit code.
std::optional<int> parse(int argc, char** argv, Options& options) {
    CLI::App app{"corvel-kit-example: a minimal host game of the cross-promotion kit.", "corvel-kit-example"};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    app.footer(
        "Environment: CORVEL_CROSSPROMO_HOST (host or host:port of the server), CORVEL_CA_BUNDLE (PEM\n"
        "file of trusted authorities, default the system's), CORVEL_REQUEST_TIMEOUT (seconds, default 10).");
    app.add_option("--placement", options.placement,
                   "the placement name to create (fullscreen, native and square video; default \"menu\")")
        ->type_name("NAME");
    app.add_option("--frames", options.frames, "end after N frames (default 600, at 60 frames a second)")
        ->type_name("N")
        ->check(platform::cli::inRange(0LL, 1'000'000'000LL));
    app.add_option("--app-id", options.appId,
                   "the app's identifier at the cross-promotion server (default 1)")
        ->type_name("N")
        ->check(platform::cli::inRange(0, INT32_MAX));
    app.add_option("--data-dir", options.dataDir,
                   "persistent data directory (default: a fresh temporary one)")
        ->type_name("DIR");
    app.add_flag("--window", options.window, "show a window instead of running headless");
    app.add_flag("--show", options.show, "show the fullscreen placement as soon as it is ready");
    app.add_option("--screenshot", options.screenshot, "save a frame with the interstitial on it as a PNG")
        ->type_name("FILE");
    return platform::cli::parse(app, argc, argv);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exit = parse(argc, argv, options)) return *exit;
    if (!options.dataDir.empty())
        if (const std::string why = platform::cli::unwritableFolder(options.dataDir); !why.empty())
            return platform::cli::usageError("corvel-kit-example",
                                             "--data-dir: cannot use \"" + options.dataDir + "\": " + why);

    platform::EngineOptions engineOptions;
    engineOptions.openScreen = platform::openDisplay;
    engineOptions.headless = !options.window;
    engineOptions.dataDirectory = options.dataDir;
    engineOptions.resizableScreen = true;
    if (options.window) {
        engineOptions.screenWidth = 540;
        engineOptions.screenHeight = 960;
    }
    platform::Engine engine(engineOptions);

    // The host owns the network settings: the kit only names the host it is given.
    platform::NetSettings net;
    net.caBundle = environment("CORVEL_CA_BUNDLE");
    if (double seconds = 0; number(environment("CORVEL_REQUEST_TIMEOUT"), seconds) && seconds > 0)
        net.requestTimeoutSeconds = seconds;
    engine.addSystem<platform::HttpSystem>(net);
    engine.addService<platform::PreferenceStore>(engine.dataDirectory());
    engine.addService<platform::NetworkReachability>();
    engine.addSystem<platform::UISystem>(engine); // draws the kit's canvas and routes the clicks

    platform::SceneObject& kitObject = engine.createObject("TevKit");
    engine.dontDestroyOnLoad(kitObject);
    auto& manager = kitObject.addComponent<TevKit::TevManager>();
    manager.androidAppID = options.appId;
    manager.appleAppID = options.appId;
    manager.serverHost = environment("CORVEL_CROSSPROMO_HOST");
    if (manager.serverHost.empty())
        std::fprintf(stderr,
                     "corvel-kit-example: CORVEL_CROSSPROMO_HOST is not set; the kit will not load\n");

    ExampleListener listener(manager, options.placement, options.show);
    manager.Init(&listener);
    // The frame a little after the show: a video has started and a picture has been drawn.
    constexpr long long screenshotDelay = 30;
    long long screenshotAt = -1;

    // Real time between frames, headless too, so the network has time to answer.
    const auto frameTime = std::chrono::microseconds(1000000 / 60);
    auto next = std::chrono::steady_clock::now();
    for (long long frame = 0; frame < options.frames && !engine.quitRequested(); ++frame) {
        if (screenshotAt < 0 && listener.shown() && !options.screenshot.empty())
            screenshotAt = frame + screenshotDelay;
        if (frame == screenshotAt) {
            engine.requestScreenshot(options.screenshot);
            engine.requestRender();
        }
        engine.runFrame();
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
    engine.shutdown();
    return 0;
}
