// Opened TrueType fonts, one per file and pixel size, shared by every text element of an
// engine. SDL_ttf needs no video subsystem, so text renders the same headless and in a window.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace platform {

class Engine;

class FontLibrary {
public:
    // The engine's library, made on first use: a fresh engine opens its fonts afresh.
    static FontLibrary& of(Engine& engine);
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at that size, or null (logged once per file) when it cannot be opened.
    TTF_Font* font(const std::filesystem::path& file, int pixelSize);

private:
    bool m_ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::set<std::string> m_reportedMissing;
};

} // namespace platform
