#include "platform/ui/FontLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

FontLibrary& FontLibrary::of(Engine& engine) {
    if (FontLibrary* library = engine.service<FontLibrary>()) return *library;
    return engine.addService<FontLibrary>();
}

FontLibrary::FontLibrary() {
    m_ready = TTF_Init() == 0;
    if (!m_ready) Log::error(std::string("Text - cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

TTF_Font* FontLibrary::font(const std::filesystem::path& file, int pixelSize) {
    if (!m_ready || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), pixelSize);
    if (!font && m_reportedMissing.insert(key.first).second)
        Log::warning("Text - cannot open font " + key.first + ": " + TTF_GetError());
    // A failed file is remembered too, so a missing font costs one attempt per size.
    m_fonts.emplace(key, font);
    return font;
}

} // namespace platform
