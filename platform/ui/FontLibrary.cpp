/*
 * Turns text into textures with SDL_ttf, through one library kept as a service of the engine. A
 * render call picks the bold or regular file, takes the opened font from a cache keyed by path and
 * pixel size, draws the text to a surface and copies that into a texture. Cached fonts are shared
 * by later calls, so style and alignment are set again before each drawing.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

namespace {
// Leaves the given surface to the caller and frees only its own converted copy. Returns null when
// the conversion fails.
std::shared_ptr<Texture> toTexture(SDL_Surface* rendered) {
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform, which
    // the indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    // Surfaces hold the top row first; textures the bottom row.
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch, since a row may be padded beyond width * 4 bytes. With a height of 3, y
        // = 0 reads row 2 and y = 2 reads row 0.
        const uint8_t* row = bytes + static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            texture->setPixel32(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->apply();
    return texture;
}
} // namespace

FontLibrary& FontLibrary::of(Engine& engine) {
    if (FontLibrary* library = engine.service<FontLibrary>()) return *library;
    return engine.addService<FontLibrary>();
}

FontLibrary::FontLibrary() {
    m_ready = TTF_Init() == 0;
    if (!m_ready) Log::error(std::string("Text - cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit; entries of files that failed to open are null and
    // skipped.
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

// The library keeps ownership of the returned font, so callers must not close it.
TTF_Font* FontLibrary::font(const std::filesystem::path& file, int pixelSize) {
    if (!m_ready || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), pixelSize);
    // The insert succeeds only once per path, so a file missing at three sizes is logged once.
    if (!font && m_reportedMissing.insert(key.first).second)
        Log::warning("Text - cannot open font " + key.first + ": " + TTF_GetError());
    // A failed file is remembered too, so a missing font costs one attempt per size.
    m_fonts.emplace(key, font);
    return font;
}

std::shared_ptr<Texture> FontLibrary::render(const Engine& engine, const std::string& text,
                                             const TextLook& look) {
    if (text.empty() || look.pixelSize <= 0) return nullptr;
    TTF_Font* ttf = nullptr;
    bool synthesiseBold = false;
    if (look.bold) {
        std::filesystem::path bold = engine.assetPath("fonts/" + look.font + "-Bold.ttf");
        std::error_code ec;
        // Checking for the file first keeps a family without a bold file from logging a warning;
        // the regular font is then emboldened instead.
        if (std::filesystem::exists(bold, ec)) ttf = font(bold, look.pixelSize);
        synthesiseBold = ttf == nullptr;
    }
    if (!ttf) ttf = font(engine.assetPath("fonts/" + look.font + ".ttf"), look.pixelSize);
    if (!ttf) return nullptr; // already logged

    TTF_SetFontStyle(ttf, synthesiseBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    static constexpr int wrapAligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
    // The array order must match the values of the wrapAlign enum, which index it directly.
    TTF_SetFontWrappedAlign(ttf, wrapAligns[static_cast<int>(look.wrapAlign)]);
    // A negative width is clamped because the unsigned cast would turn -1 into 4294967295. At 0,
    // SDL_ttf breaks lines only at newlines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(look.wrapWidth, 0)));
    if (synthesiseBold) TTF_SetFontStyle(ttf, TTF_STYLE_NORMAL);
    if (!surface) {
        Log::warning(std::string("Text - cannot render \"") + text + "\": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> picture = toTexture(surface);
    SDL_FreeSurface(surface);
    return picture;
}

} // namespace platform
