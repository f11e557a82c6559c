/*
 * Asks SDL for the application's writable directory and copies it into a path before freeing SDL's
 * buffer.
 */
#include "platform/storage/PreferencePath.h"

#include <SDL.h>

namespace platform {

std::filesystem::path preferencePath(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

} // namespace platform
