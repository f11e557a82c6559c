#include "platform/audio/AudioLibraryLog.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace platform {

namespace {

// libasound's error handler signature (alsa/error.h), declared here: SDL loads the library
// itself at run time, and the engine does not link it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void alsaLine(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = std::string("ALSA - ") + (file ? file : "?") + ":" + std::to_string(line) + " " +
                          (function ? function : "?") + ": " + text;
    if (error) message += std::string(" (") + std::strerror(error < 0 ? -error : error) + ")";
    Log::debug(message);
}

void sdlLine(void*, int, SDL_LogPriority priority, const char* text) {
    const std::string message = std::string("SDL - ") + (text ? text : "");
    if (priority >= SDL_LOG_PRIORITY_ERROR)
        Log::error(message);
    else if (priority == SDL_LOG_PRIORITY_WARN)
        Log::warning(message);
    else
        Log::debug(message);
}

} // namespace

void routeAudioLibraryLogs() {
    static bool routed = false;
    if (routed) return;
    routed = true;
    SDL_LogSetOutputFunction(sdlLine, nullptr);
#if !defined(__EMSCRIPTEN__) // a browser has no ALSA
    // The same soname SDL opens, so this is the instance it will use; kept open for good, since
    // the handler must outlive every call into it.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaLine);
    }
#endif
}

} // namespace platform
