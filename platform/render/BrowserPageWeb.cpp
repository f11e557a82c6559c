/*
 * Listens for the browser's visibility changes and turns each into an SDL background or foreground
 * event, with the frame callback kept in a global where the handler can reach it.
 */
#include "platform/render/BrowserPage.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <utility>

namespace platform::BrowserPage {

namespace {

std::function<void()> g_runFrameNow;

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    SDL_Event going{};
    going.type = event->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&going);
    Log::info(event->hidden ? "BrowserPage - hidden: the application goes to the background"
                            : "BrowserPage - shown: back in the foreground");
    // Comes after the push, so the frame run here can already find the background event queued.
    if (event->hidden && g_runFrameNow) g_runFrameNow();
    return EM_FALSE;
}

} // namespace

void followVisibility(std::function<void()> runFrameNow) {
    g_runFrameNow = std::move(runFrameNow);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
}

} // namespace platform::BrowserPage
