// Opened TrueType fonts, one per file and pixel size, shared by every text element of an
// engine, and the rendering of a text into a picture. SDL_ttf needs no video subsystem, so
// text renders the same headless and in a window.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// SDL_ttf's font, declared as SDL_ttf declares it: its header stays inside the engine layer.
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace platform {

class Engine;
class Texture;

// What a text is rendered with: a font of the assets' "fonts" folder (its file name without
// ".ttf", or an absolute path without it; bold uses "<name>-Bold.ttf" when it exists, else a
// synthesised bold), a size in
// pixels and, when wrapWidth > 0, lines broken at that width and aligned left, centred or right.
// Lines break at spaces (and, in scripts written without spaces, after their comma and full
// stop), never inside a word, unless a word alone is wider than the line.
struct TextLook {
    enum class Align { Left, Center, Right };
    std::string font = "DejaVuSans";
    bool bold = false;
    int pixelSize = 14;
    int wrapWidth = 0;
    Align wrapAlign = Align::Left;
    // When both are above 0: the largest size from minPixelSize up to pixelSize whose picture
    // fits this box (below the minimum it stays at the minimum and overflows).
    // A size fits only when no word had to be broken; at the minimum one may be.
    int fitWidth = 0;
    int fitHeight = 0;
    int minPixelSize = 1;
};

// A rendered text: the picture (null when nothing could be drawn), the size it was drawn at,
// the font that drew it and its lines, top to bottom (without the spaces they broke at).
struct RenderedText {
    std::shared_ptr<Texture> picture;
    int pixelSize = 0;
    std::string font;
    std::vector<std::string> lines;
};

class FontLibrary {
public:
    // Draws a text whose characters the asked font lacks, when it has them all (Japanese).
    static constexpr const char* FallbackFont = "VLPGothicSubset";

    // The engine's library, made on first use: a fresh engine opens its fonts afresh.
    static FontLibrary& of(Engine& engine);
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at that size, or null (logged once per file) when it cannot be opened.
    TTF_Font* font(const std::filesystem::path& file, int pixelSize);
    // The text as white glyphs in the alpha channel; no picture for an empty text or a size
    // below 1, and none (logged) when the font is missing or the text cannot be rendered.
    RenderedText render(const Engine& engine, const std::string& text, const TextLook& look);
    // The same, shared with earlier calls for the same text and look: for texts that come back
    // again and again (score labels), drawn only tinted. Holds the last few dozen pictures.
    std::shared_ptr<Texture> sharedPicture(const Engine& engine, const std::string& text,
                                           const TextLook& look);

private:
    TTF_Font* fontFor(const Engine& engine, const std::string& name, bool bold, int pixelSize,
                      bool& synthesiseBold);
    // Lines laid out at the look's width; brokenWord tells whether a word had to be broken.
    struct Lines {
        std::vector<std::string> lines;
        bool brokenWord = false;
    };
    SDL_Surface* renderSurface(const Engine& engine, const std::string& text, const TextLook& look,
                               Lines& lines);

    bool m_ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::set<std::string> m_reportedMissing;
    std::map<std::string, std::shared_ptr<Texture>> m_sharedPictures;
};

} // namespace platform
