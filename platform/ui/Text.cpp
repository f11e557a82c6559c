#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
int horizontalIndex(TextAnchor a) {
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int verticalIndex(TextAnchor a) {
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower

std::shared_ptr<Texture> toTexture(SDL_Surface* rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    // Surfaces hold the top row first; textures the bottom row.
    for (int y = 0; y < rgba->h; ++y) {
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
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        Uint32 point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3Fu);
        points.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return points;
}

bool providesAll(TTF_Font* font, const std::vector<Uint32>& points) {
    for (Uint32 point : points)
        if (point >= 0x20 && !TTF_GlyphIsProvided32(font, point)) return false;
    return true;
}

} // namespace

void Text::render(int pixelSize, int wrapWidth, int fitWidth, int fitHeight) {
    const bool fit = m_bestFit && fitWidth > 0 && fitHeight > 0;
    RenderKey key{m_text,
                  m_font,
                  m_fontStyle,
                  pixelSize,
                  wrapWidth,
                  horizontalIndex(m_alignment),
                  fit ? fitWidth : 0,
                  fit ? fitHeight : 0};
    if (m_hasRendered && key == m_renderedKey) return;
    m_hasRendered = true;
    m_renderedKey = key;
    m_rendered.reset();
    m_renderedPixelSize = 0;
    m_renderedFont.clear();
    if (m_text.empty() || pixelSize <= 0) return;

    Engine& e = engine();
    FontLibrary& fonts = FontLibrary::of(e);
    const std::vector<Uint32> points = codePoints(m_text);
    // Whether the fallback draws this text is decided once, at the asked size: coverage
    // does not change with the size.
    bool useFallback = false;
    auto fontAt = [&](int size, bool& synthesiseBold) -> TTF_Font* {
        TTF_Font* font = nullptr;
        synthesiseBold = false;
        if (!useFallback && m_fontStyle == FontStyle::Bold) {
            std::filesystem::path bold = e.assetPath("fonts/" + m_font + "-Bold.ttf");
            std::error_code ec;
            if (std::filesystem::exists(bold, ec)) font = fonts.font(bold, size);
        }
        if (!font) {
            font = fonts.font(
                e.assetPath("fonts/" + std::string(useFallback ? FallbackFont : m_font) + ".ttf"), size);
            synthesiseBold = m_fontStyle == FontStyle::Bold;
        }
        return font;
    };
    bool synthesiseBold = false;
    TTF_Font* font = fontAt(pixelSize, synthesiseBold);
    if (!font) return; // already logged by the library
    if (!providesAll(font, points)) {
        TTF_Font* fallback =
            fonts.font(e.assetPath(std::string("fonts/") + FallbackFont + ".ttf"), pixelSize);
        useFallback = fallback && providesAll(fallback, points);
    }

    auto surfaceAt = [&](int size) -> SDL_Surface* {
        bool bold = false;
        TTF_Font* f = fontAt(size, bold);
        if (!f) return nullptr;
        TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        static constexpr int wrapAligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                             TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(f, wrapAligns[key.wrapAlign]);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            f, m_text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (bold) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
        return surface;
    };
    auto fits = [&](const SDL_Surface* surface) { return surface->w <= fitWidth && surface->h <= fitHeight; };

    int size = pixelSize;
    SDL_Surface* surface = surfaceAt(size);
    if (fit && surface && !fits(surface)) {
        // The largest size that fits, by halving the range: a few renders, once per change.
        // Below the minimum it stays at the minimum and overflows.
        const float canvasScale = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, m_fontSize));
        const int minimum = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(m_minSize) * canvasScale)), 1, pixelSize);
        SDL_Surface* best = nullptr;
        int bestSize = minimum;
        for (int low = minimum, high = pixelSize - 1; low <= high;) {
            const int middle = (low + high) / 2;
            SDL_Surface* candidate = surfaceAt(middle);
            if (candidate && fits(candidate)) {
                if (best) SDL_FreeSurface(best);
                best = candidate;
                bestSize = middle;
                low = middle + 1;
            } else {
                if (candidate) SDL_FreeSurface(candidate);
                high = middle - 1;
            }
        }
        if (!best) best = surfaceAt(minimum);
        if (best) {
            SDL_FreeSurface(surface);
            surface = best;
            size = bestSize;
        }
    }
    if (!surface) {
        Log::warning(std::string("Text - cannot render \"") + m_text + "\": " + TTF_GetError());
        return;
    }
    m_rendered = toTexture(surface);
    m_renderedPixelSize = size;
    m_renderedFont = useFallback ? FallbackFont : m_font;
    SDL_FreeSurface(surface);
    ++m_renderCount;
}

void Text::layOut(const RectSpace& space) {
    // The picture is made at the canvas's scale; the element's own scale (a bounce, a
    // punch) stretches it when drawn, so animations do not re-render every frame.
    const float canvasScale = space.canvasScale > 0 ? space.canvasScale : 1;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(m_fontSize) * canvasScale));
    int wrapWidth = 0;
    if (m_horizontalOverflow == WrapMode::Wrap)
        wrapWidth = std::max(1, static_cast<int>(std::lround(space.rect.width * canvasScale)));
    m_renderedBox = {space.rect.width * canvasScale, space.rect.height * canvasScale};
    render(pixelSize, wrapWidth, static_cast<int>(std::lround(m_renderedBox.x)),
           static_cast<int>(std::lround(m_renderedBox.y)));
}

void Text::draw(Display& display, const RectSpace& space, float groupAlpha) {
    layOut(space);
    const float canvasScale = space.canvasScale > 0 ? space.canvasScale : 1;
    const Rect screen = space.screenRect();
    const float extraX = space.scale.x / canvasScale, extraY = space.scale.y / canvasScale;
    Color color = drawColor(groupAlpha);
    if (!m_rendered || color.a <= 0) return;

    float w = static_cast<float>(m_rendered->width()) * std::abs(extraX);
    float h = static_cast<float>(m_rendered->height()) * std::abs(extraY);
    float x = screen.x, y = screen.y;
    switch (horizontalIndex(m_alignment)) {
    case 1:
        x += (screen.width - w) / 2;
        break;
    case 2:
        x += screen.width - w;
        break;
    default:
        break;
    }
    switch (verticalIndex(m_alignment)) {
    case 0:
        y += screen.height - h;
        break;
    case 1:
        y += (screen.height - h) / 2;
        break;
    default:
        break;
    }
    drawScreenTexture(display, *m_rendered, {x, y, w, h}, {0, 0, 1, 1}, color);
}

} // namespace platform
