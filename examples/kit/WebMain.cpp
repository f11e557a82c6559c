// corvel-kit-example in the browser: the kit on the page's canvas, its server the host that
// serves the page (corvel-devserver --web build/web, then /kit/), its placement shown as soon as
// it is ready. ?placement=NAME names another placement. The listener's lines go to the console.
#include "ExampleListener.h"

#include "crosspromo/TevManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/render/Display.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UISystem.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// clang-format off
EM_JS(char*, pageParameter, (const char* nameText), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(nameText)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// Gives the host, with its port if the address has one, in a malloc'd buffer the caller must free;
// the extra byte in the size is for the terminating zero.
EM_JS(char*, pageHost, (), {
    const size = lengthBytesUTF8(location.host) + 1;
    const out = _malloc(size);
    stringToUTF8(location.host, out, size);
    return out;
});
// Window sizes are in CSS pixels, so they are scaled to device pixels: a width of 400 at a ratio
// of 2.5 gives 1000.
EM_JS(int, pageWidth, (), { return Math.round(window.innerWidth * window.devicePixelRatio); });
EM_JS(int, pageHeight, (), { return Math.round(window.innerHeight * window.devicePixelRatio); });
// clang-format on

std::string owned(char* text) {
    // Takes over a buffer the page functions allocated: the text is copied before the free, and
    // the pointer must not be used afterwards.
    std::string out(text);
    std::free(text);
    return out;
}

// The engine is declared first so that it would be destroyed last: the listener holds a reference
// to the manager, a component on one of the engine's objects.
struct Example {
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<ExampleListener> listener;
};
// Global because the main loop takes a plain function pointer, which cannot capture anything.
Example* g_example = nullptr;

} // namespace

int main() {
    std::string placement = owned(pageParameter("placement"));
    // An absent parameter and an empty one both arrive as an empty string.
    if (placement.empty()) placement = "menu";

    platform::EngineOptions engineOptions;
    engineOptions.openScreen = platform::openDisplay;
    engineOptions.headless = false;
    engineOptions.resizableScreen = true;
    engineOptions.screenWidth = pageWidth();
    engineOptions.screenHeight = pageHeight();
    g_example = new Example();
    g_example->engine = std::make_unique<platform::Engine>(engineOptions);
    platform::Engine& engine = *g_example->engine;

    engine.addSystem<platform::HttpSystem>(platform::NetSettings{});
    engine.addService<platform::PreferenceStore>(engine.dataDirectory());
    engine.addService<platform::NetworkReachability>();
    engine.addSystem<platform::UISystem>(engine);

    platform::SceneObject& kitObject = engine.createObject("TevKit");
    engine.dontDestroyOnLoad(kitObject);
    auto& manager = kitObject.addComponent<TevKit::TevManager>();
    manager.androidAppID = 1;
    manager.appleAppID = 1;
    manager.serverHost = owned(pageHost());
    // The last argument asks for the fullscreen placement to be shown once ready. The listener is
    // created before Init(), which is handed a raw pointer to it while g_example keeps the
    // ownership.
    g_example->listener = std::make_unique<ExampleListener>(manager, placement, true);
    manager.Init(g_example->listener.get());
    // A rate of 0 ties frames to the browser's animation frames. The false lets this call return,
    // so main() ends while frames go on using the heap-allocated g_example.
    emscripten_set_main_loop([] { g_example->engine->runFrame(); }, 0, false);
    return 0;
}
