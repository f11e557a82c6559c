/*
 * Turns text into textures through SDL_ttf. A call to render picks a font, falls back to another
 * when characters are missing, lays out the lines, draws them to an SDL surface and, if a box is
 * given, searches for a smaller size that fits before copying the pixels to a Texture. Opened
 * fonts stay in a map until the library is destroyed, so the style set on one is shared state that
 * each rendering sets up before it measures. sharedPicture puts a bounded cache of finished
 * pictures in front of render.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <vector>

namespace platform {

namespace {
// Leaves the passed surface to the caller, which still has to free it; only the converted copy is
// freed here. A failed conversion gives null.
std::shared_ptr<Texture> toTexture(SDL_Surface* rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    // Surfaces hold the top row first; textures the bottom row.
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, not by width times four, because a surface may pad its rows.
        // With a height of 10, texture row 0 reads surface row 9.
        const uint8_t* row = bytes + static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            texture->setPixel32(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->apply();
    return texture;
}

// The code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // start a sequence, such as a stray continuation byte.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // Also catches a sequence cut off by the end of the text: a three-byte lead at index 4 of
        // 6 bytes gives 4 + 2 >= 6. Skipping a single byte lets decoding pick up again at the next
        // lead.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. E3 81 82 starts as 0x3, becomes 0xC1, then 0x3042.
        Uint32 point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3Fu);
        points.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return points;
}

// A failed measurement counts as width 0, so breakInto treats such a text as fitting.
int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// The byte length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
    // A byte that starts no valid sequence counts as one, so loops that step by this length move
    // forward on malformed text too.
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
}

// Japanese is written without spaces; a line may end after its comma or full stop.
bool endsBreakablePunctuation(const std::string& text, std::size_t end) {
    // Besides comma and full stop, the fullwidth exclamation and question marks count. The end >=
    // n test keeps the unsigned subtraction from wrapping.
    for (const char* mark : {"\u3001", "\u3002", "\uFF0C", "\uFF01", "\uFF1F"}) {
        const std::size_t n = std::char_traits<char>::length(mark);
        if (end >= n && text.compare(end - n, n, mark) == 0) return true;
    }
    return false;
}

// A paragraph's pieces between break chances, each with what joins it to the one before
// (a space, or nothing after a punctuation mark).
std::vector<std::pair<std::string, std::string>> pieces(const std::string& paragraph) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string joiner;
    std::size_t start = 0;
    // The loop includes i == size so that the last piece is emitted; an empty paragraph therefore
    // yields one empty piece. Two spaces in a row yield an empty piece between them, so joining
    // the pieces again restores both spaces.
    for (std::size_t i = 0; i <= paragraph.size();) {
        if (i == paragraph.size() || paragraph[i] == ' ') {
            out.emplace_back(paragraph.substr(start, i - start), joiner);
            joiner = " ";
            start = ++i;
            continue;
        }
        i += sequenceLength(static_cast<unsigned char>(paragraph[i]));
        // No break is made when a space or the end follows the mark: the branch above ends the
        // piece there, which avoids an extra empty piece and keeps the space as joiner.
        if (i < paragraph.size() && paragraph[i] != ' ' && endsBreakablePunctuation(paragraph, i)) {
            out.emplace_back(paragraph.substr(start, i - start), joiner);
            joiner.clear();
            start = i;
        }
    }
    return out;
}

// Greedy lines of at most `width` pixels; a word wider than a line alone is broken between
// characters, as a last resort.
void breakInto(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines,
               bool& brokenWord) {
    std::string line;
    bool open = false;
    for (auto& [piece, joiner] : pieces(paragraph)) {
        std::string joined = open ? line + joiner + piece : piece;
        // A paragraph's first piece is taken whatever its width; the loop below cuts it if needed.
        // With a width of 100, a line of 60 that would grow to 110 is pushed as it is, and the
        // piece opens the next line without its joiner.
        if (!open || widthOf(font, joined) <= width) {
            line = std::move(joined);
            open = true;
        } else {
            lines.push_back(line);
            line = piece;
        }
        // Cuts full lines off the front until the rest fits, and the rest stays open for the
        // pieces that follow. A single character wider than the line is kept whole; without that
        // test the loop would not end.
        while (widthOf(font, line) > width &&
               line.size() > sequenceLength(static_cast<unsigned char>(line[0]))) {
            brokenWord = true;
            // Starting from one whole character guarantees that each pass shortens the line, even
            // when that character is already too wide.
            std::size_t cut = sequenceLength(static_cast<unsigned char>(line[0]));
            for (std::size_t next = cut; next < line.size();) {
                next += sequenceLength(static_cast<unsigned char>(line[next]));
                if (widthOf(font, line.substr(0, next)) > width) break;
                cut = next;
            }
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
    }
    // Pushed even when empty, so a blank paragraph keeps its line and renderSurface has at least
    // one line to start from.
    lines.push_back(line);
}

// Code points below 0x20, such as the line feed, need no glyph and are skipped.
bool providesAll(TTF_Font* font, const std::vector<Uint32>& points) {
    for (Uint32 point : points)
        if (point >= 0x20 && !TTF_GlyphIsProvided32(font, point)) return false;
    return true;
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
    // Fonts have to be closed before TTF_Quit. Null entries stand for files that failed to open.
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

// The library keeps ownership of the returned font, so callers must not close it. The same file at
// two sizes is two separate entries.
TTF_Font* FontLibrary::font(const std::filesystem::path& file, int pixelSize) {
    if (!m_ready || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), pixelSize);
    // The insert succeeds only for a path's first failure, so failures at further sizes stay
    // quiet.
    if (!font && m_reportedMissing.insert(key.first).second)
        Log::warning("Text - cannot open font " + key.first + ": " + TTF_GetError());
    // A failed file is remembered too, so a missing font costs one attempt per size.
    m_fonts.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::fontFor(const Engine& engine, const std::string& name, bool bold, int pixelSize,
                               bool& synthesiseBold) {
    TTF_Font* ttf = nullptr;
    synthesiseBold = false;
    // A name that is an absolute path names its file itself (a library's own fonts).
    auto file = [&](const std::string& suffix) {
        return std::filesystem::path(name).is_absolute() ? std::filesystem::path(name + suffix)
                                                         : engine.assetPath("fonts/" + name + suffix);
    };
    if (bold) {
        std::filesystem::path boldFile = file("-Bold.ttf");
        std::error_code ec;
        // Checking first keeps font() from logging a warning about a bold file that is merely
        // optional. The error_code overload reports trouble as false instead of throwing.
        if (std::filesystem::exists(boldFile, ec)) ttf = font(boldFile, pixelSize);
        // Also true when the bold file exists but does not open; the regular file is then used
        // with a synthesised bold.
        synthesiseBold = ttf == nullptr;
    }
    if (!ttf) ttf = font(file(".ttf"), pixelSize);
    return ttf;
}

// The caller owns the returned surface and must free it. Null means that the font or the rendering
// failed.
SDL_Surface* FontLibrary::renderSurface(const Engine& engine, const std::string& text, const TextLook& look,
                                        Lines& laidOut) {
    bool synthesiseBold = false;
    TTF_Font* ttf = fontFor(engine, look.font, look.bold, look.pixelSize, synthesiseBold);
    if (!ttf) return nullptr; // already logged
    // Set before any measuring, because the style affects the widths breakInto works with. The
    // font is shared, so it goes back to normal after rendering.
    TTF_SetFontStyle(ttf, synthesiseBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // Indexed by TextLook::Align, so the order must match that enum.
    static constexpr int wrapAligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(ttf, wrapAligns[static_cast<int>(look.wrapAlign)]);
    // Our own line breaks: SDL_ttf would break a word that does not fit inside it.
    laidOut = Lines{};
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        if (look.wrapWidth > 0)
            breakInto(ttf, paragraph, look.wrapWidth, laidOut.lines, laidOut.brokenWord);
        else
            laidOut.lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string broken = laidOut.lines.front();
    for (std::size_t i = 1; i < laidOut.lines.size(); ++i)
        broken += '\n' + laidOut.lines[i];
    // A wrap length of 0 makes SDL_ttf break only at the newlines inserted above.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(ttf, broken.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (synthesiseBold) TTF_SetFontStyle(ttf, TTF_STYLE_NORMAL);
    if (!surface) Log::warning(std::string("Text - cannot render \"") + text + "\": " + TTF_GetError());
    return surface;
}

RenderedText FontLibrary::render(const Engine& engine, const std::string& text, const TextLook& asked) {
    RenderedText result;
    if (text.empty() || asked.pixelSize <= 0) return result;
    TextLook look = asked;
    // Whether the fallback draws this text is decided once, at the asked size: coverage does
    // not change with the size.
    bool synthesiseBold = false;
    TTF_Font* main = fontFor(engine, look.font, look.bold, look.pixelSize, synthesiseBold);
    if (!main) return result; // already logged
    const std::vector<Uint32> points = codePoints(text);
    if (!providesAll(main, points)) {
        TTF_Font* fallback =
            font(engine.assetPath(std::string("fonts/") + FallbackFont + ".ttf"), look.pixelSize);
        // All or nothing: unless the fallback has every character, the asked font stays and draws
        // the text with its gaps. Only the name changes, so bold is resolved again for the
        // fallback.
        if (fallback && providesAll(fallback, points)) look.font = FallbackFont;
    }

    Lines lines;
    SDL_Surface* surface = renderSurface(engine, text, look, lines);
    const bool fit = look.fitWidth > 0 && look.fitHeight > 0;
    // A word is made smaller before it is broken.
    auto fits = [&](const SDL_Surface* s, const Lines& l) {
        return s->w <= look.fitWidth && s->h <= look.fitHeight && !l.brokenWord;
    };
    int size = look.pixelSize;
    if (fit && surface && !fits(surface, lines)) {
        // The largest size that fits, by halving the range: a few renders, once per change.
        const int askedSize = look.pixelSize;
        // The early return above ensures askedSize is at least 1, which std::clamp needs for its
        // bounds to be in order.
        const int minimum = std::clamp(look.minPixelSize, 1, askedSize);
        SDL_Surface* best = nullptr;
        Lines bestLines;
        int bestSize = minimum;
        // The asked size has already failed, so the range ends one below it. From 10 to 40 the
        // first try is 24; if it fits, 32 follows, otherwise 16. One surface at most is kept as
        // best, and the others are freed.
        for (int low = minimum, high = askedSize - 1; low <= high;) {
            look.pixelSize = (low + high) / 2;
            Lines candidateLines;
            SDL_Surface* candidate = renderSurface(engine, text, look, candidateLines);
            if (candidate && fits(candidate, candidateLines)) {
                if (best) SDL_FreeSurface(best);
                best = candidate;
                bestLines = std::move(candidateLines);
                bestSize = look.pixelSize;
                low = look.pixelSize + 1;
            } else {
                if (candidate) SDL_FreeSurface(candidate);
                high = look.pixelSize - 1;
            }
        }
        // Nothing fitted, or the range was empty because the minimum equals the asked size.
        // bestSize already holds the minimum.
        if (!best) {
            look.pixelSize = minimum;
            best = renderSurface(engine, text, look, bestLines);
        }
        // If even the minimum could not be rendered, the surface at the asked size is kept along
        // with its lines and size.
        if (best) {
            SDL_FreeSurface(surface);
            surface = best;
            lines = std::move(bestLines);
            size = bestSize;
        }
    }
    if (!surface) return result;
    result.picture = toTexture(surface);
    result.pixelSize = size;
    result.font = look.font;
    result.lines = std::move(lines.lines);
    SDL_FreeSurface(surface);
    return result;
}

std::shared_ptr<Texture> FontLibrary::sharedPicture(const Engine& engine, const std::string& text,
                                                    const TextLook& look) {
    // Holds every field of TextLook, so a field added there must be added here too, or different
    // looks would share a picture. The text comes last because it may itself contain the
    // separators.
    std::string key = look.font + '\n' + std::to_string(look.bold) + ' ' + std::to_string(look.pixelSize) +
                      ' ' + std::to_string(look.wrapWidth) + ' ' +
                      std::to_string(static_cast<int>(look.wrapAlign)) + ' ' + std::to_string(look.fitWidth) +
                      ' ' + std::to_string(look.fitHeight) + ' ' + std::to_string(look.minPixelSize) + '\n' +
                      text;
    if (auto found = m_sharedPictures.find(key); found != m_sharedPictures.end()) return found->second;
    constexpr size_t Kept = 64; // a few dozen labels; other texts start the set afresh
    // Pictures that callers still hold survive the clearing through their shared_ptr.
    if (m_sharedPictures.size() >= Kept) m_sharedPictures.clear();
    std::shared_ptr<Texture> picture = render(engine, text, look).picture;
    // A null picture is stored too, so a text that failed is not rendered again until the set is
    // cleared.
    m_sharedPictures.emplace(std::move(key), picture);
    return picture;
}

} // namespace platform
