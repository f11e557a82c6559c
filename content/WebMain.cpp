// corvel-yard in the browser: the page's address gives the command line (?headless&seed=3 is
// --headless --seed 3), the data folder lives in IndexedDB, and the frame loop runs on the
// browser's animation frames instead of a loop of its own (the browser must get its turn).
#include "content/AdsContent.h"
#include "content/GameContent.h"
#include "content/RunOptions.h"
#include "content/RunSummary.h"
#include "gameplay/Flipper.h"
#include "platform/cli/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/BrowserPage.h"
#include "platform/storage/BrowserStorage.h"
#include "shared/IntVariable.h"
#include "util/CurrentCulture.h"

#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where the saved game and preferences live: kept in IndexedDB between visits.
constexpr const char* kDataFolder = "/data";
// A headless run draws nothing, so it runs frames for this long per animation frame.
constexpr double kHeadlessSliceSeconds = 0.012;

struct WebRun {
    content::RunOptions options;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<content::GameData> data;
    long long frames = 0;
    std::chrono::steady_clock::time_point wallStart;
};

WebRun* g_run = nullptr;

// The page's query string as arguments: "a&b=1" gives {"--a", "--b", "1"}; "same-origin" is the
// page's own (index.html).
// clang-format off
EM_JS(char*, queryArguments, (), {
    const parts = [];
    new URLSearchParams(location.search).forEach((value, key) => {
        if (key == "same-origin") return;
        parts.push("--" + key);
        if (value != "") parts.push(value);
    });
    const text = parts.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// The page's size in device pixels (the screen size is one of drawing pixels): the canvas fills
// the page in CSS and draws at the device's pixel ratio.
// clang-format off
EM_JS(int, pageWidth, (), { return Math.round(window.innerWidth * window.devicePixelRatio); });
EM_JS(int, pageHeight, (), { return Math.round(window.innerHeight * window.devicePixelRatio); });
// clang-format on

// clang-format off
EM_JS(void, showPageMessage, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});
// clang-format on

std::vector<std::string> pageArguments() {
    char* text = queryArguments();
    std::vector<std::string> out{"corvel-yard"};
    std::string all(text);
    std::free(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void finish(WebRun& run) {
    emscripten_cancel_main_loop();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.wallStart).count();
    const std::string summary =
        content::runSummary(*run.engine, *run.data, run.frames, wall, run.options.seed.value_or(0));
    run.engine->shutdown();
    platform::BrowserStorage::flush();
    if (run.engine->isHeadless()) std::printf("%s\n", summary.c_str());
    std::fflush(stdout);
}

void frame() {
    WebRun& run = *g_run;
    const auto sliceStart = std::chrono::steady_clock::now();
    do {
        if (run.engine->quitRequested() || (run.options.frames >= 0 && run.frames >= run.options.frames)) {
            finish(run);
            return;
        }
        run.engine->runFrame();
        ++run.frames;
    } while (run.engine->isHeadless() &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - sliceStart).count() <
                 kHeadlessSliceSeconds);
    platform::BrowserStorage::flushIfChanged();
}

void startGame() {
    WebRun& run = *g_run;
    platform::Log::setConsoleLevel(content::consoleLevel(run.options));
    if (!run.options.headless && run.options.screenWidth == 0) {
        run.options.screenWidth = pageWidth();
        run.options.screenHeight = pageHeight();
    }
    run.engine = std::make_unique<platform::Engine>(content::engineOptions(run.options));
    const platform::Vector2 screen = run.engine->screenSize();
    platform::Log::info(std::string("corvel-yard - ") + (run.engine->isHeadless() ? "headless" : "window") +
                        " " + std::to_string(static_cast<int>(screen.x)) + "x" +
                        std::to_string(static_cast<int>(screen.y)) + ", data in " +
                        run.engine->dataDirectory().string());
    run.data = content::installGame(*run.engine);
    run.data->autoplay = run.options.autoplay;
    content::setAdOverlayShown(*run.engine, run.options.adOverlay);
    run.data->startLevel = run.options.level;
    run.engine->loadScene(0);
    run.wallStart = std::chrono::steady_clock::now();
    // A headless run keeps its frames its own: the page's visibility never enters them.
    if (!run.engine->isHeadless())
        platform::BrowserPage::followVisibility([] {
            g_run->engine->runFrame();
            platform::BrowserStorage::flush();
        });
    emscripten_set_main_loop(frame, 0, false);
}

} // namespace

// For the page's tests: which flippers are raised now (1 the left, 2 the right, 3 both).
extern "C" EMSCRIPTEN_KEEPALIVE int corvel_raised_flippers() {
    if (!g_run || !g_run->engine) return 0;
    int raised = 0;
    for (auto [name, bit] : {std::pair{"Left Flipper", 1}, std::pair{"Right Flipper", 2}})
        if (const platform::SceneObject* object = g_run->engine->find(name))
            if (const auto* flipper = object->getComponent<Game::Flipper>(); flipper && flipper->trigger())
                raised |= bit;
    return raised;
}

// For the page's tests: the level number shown to the player (0 before the main scene).
extern "C" EMSCRIPTEN_KEEPALIVE int corvel_shown_level() {
    return g_run && g_run->data && g_run->data->level ? g_run->data->level->runtimeValue : 0;
}

// For the page's tests: the culture numbers are formatted with, as "name|decimal|group".
extern "C" EMSCRIPTEN_KEEPALIVE const char* corvel_culture() {
    static std::string text;
    const platform::CultureInfo& culture = Game::Utils::CurrentCulture::forFormatting();
    text = culture.name + "|" + culture.decimalSeparator + "|" + culture.groupSeparator;
    return text.c_str();
}

int main() {
    std::vector<std::string> arguments = pageArguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    g_run = new WebRun();
    std::string text;
    const platform::cli::Parsed parsed =
        content::parseRunOptions(static_cast<int>(argv.size()), argv.data(), g_run->options, text);
    if (parsed != platform::cli::Parsed::Run) {
        // ?help and ?version answer in the console; a bad flag also on the page.
        if (parsed == platform::cli::Parsed::UsageError) {
            const std::string message = "corvel-yard: " + text + " (in the page's address)";
            std::fprintf(stderr, "%s\n", message.c_str());
            showPageMessage(message.c_str());
            return 2;
        }
        std::printf("%s\n", text.c_str());
        return 0;
    }
    // A headless run is a test or a demo: a fresh folder of its own, as on the desktop, never
    // the player's saved game. Otherwise the folder comes back from IndexedDB before start-up.
    if (g_run->options.headless && g_run->options.dataDirectory.empty()) {
        g_run->options.dataDirectory = "/tmp/corvel-run";
        startGame();
        return 0;
    }
    if (g_run->options.dataDirectory.empty()) g_run->options.dataDirectory = kDataFolder;
    platform::BrowserStorage::mount(g_run->options.dataDirectory.c_str(), [] { startGame(); });
    return 0;
}
