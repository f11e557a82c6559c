// corvel-kit-example: starts the cross-promotion kit the way a host game does, with the
// server host from CORVEL_CROSSPROMO_HOST and the CA bundle from CORVEL_CA_BUNDLE, and prints
// one line per listener call until --frames N frames have run; with --show it shows the
// interstitial as soon as it is ready, and --screenshot FILE saves a frame with it on. See --help.
#include "ExampleListener.h"

#include "crosspromo/TevManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/NetworkReachability.h"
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

const char* kHelp = R"(corvel-kit-example: a minimal host game of the cross-promotion kit.

  --placement NAME  the placement name to create (fullscreen, native and square video; default "menu")
  --frames N        end after N frames (default 600, at 60 frames a second)
  --app-id N        the app's identifier at the cross-promotion server (default 1)
  --data-dir DIR    persistent data directory (default: a fresh temporary one)
  --window          show a window instead of running headless
  --show            show the fullscreen placement as soon as it is ready
  --screenshot FILE save a frame with the interstitial on it as a PNG (with --show)
  --help            this text

Environment: CORVEL_CROSSPROMO_HOST (host or host:port of the server), CORVEL_CA_BUNDLE (PEM file
of trusted authorities, default the system's), CORVEL_REQUEST_TIMEOUT (seconds, default 10).
)";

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

// 0 to go on, else the exit code.
int parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needs = [&] {
            if (!value) std::fprintf(stderr, "corvel-kit-example: %s needs a value\n", argv[i]);
            return value != nullptr;
        };
        if (flag == "--help") {
            std::fputs(kHelp, stdout);
            return -1;
        } else if (flag == "--window") {
            options.window = true;
        } else if (flag == "--show") {
            options.show = true;
        } else if (flag == "--screenshot") {
            if (!needs()) return 2;
            options.screenshot = argv[++i];
        } else if (flag == "--placement") {
            if (!needs()) return 2;
            options.placement = argv[++i];
        } else if (flag == "--frames" || flag == "--app-id") {
            if (!needs()) return 2;
            bool ok = flag == "--frames" ? number(value, options.frames) && options.frames >= 0
                                         : number(value, options.appId);
            if (!ok) {
                std::fprintf(stderr, "corvel-kit-example: %s: not a valid number: %s\n", argv[i], value);
                return 2;
            }
            ++i;
        } else if (flag == "--data-dir") {
            if (!needs()) return 2;
            options.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "corvel-kit-example: unknown flag %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = parse(argc, argv, options)) return code < 0 ? 0 : code;

    platform::EngineOptions engineOptions;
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
