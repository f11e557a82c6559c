#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontLibrary.h"

#include <SDL.h>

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
} // namespace

void Text::render(int pixelSize, int wrapWidth) {
    RenderKey key{m_text, m_font, m_fontStyle, pixelSize, wrapWidth, horizontalIndex(m_alignment)};
    if (m_hasRendered && key == m_renderedKey) return;
    m_hasRendered = true;
    m_renderedKey = key;
    m_rendered.reset();
    if (m_text.empty() || pixelSize <= 0) return;

    Engine& e = engine();
    FontLibrary& fonts = FontLibrary::of(e);
    TTF_Font* font = nullptr;
    bool synthesiseBold = false;
    if (m_fontStyle == FontStyle::Bold) {
        std::filesystem::path bold = e.assetPath("fonts/" + m_font + "-Bold.ttf");
        std::error_code ec;
        if (std::filesystem::exists(bold, ec)) font = fonts.font(bold, pixelSize);
        synthesiseBold = font == nullptr;
    }
    if (!font) font = fonts.font(e.assetPath("fonts/" + m_font + ".ttf"), pixelSize);
    if (!font) return; // already logged by the library

    TTF_SetFontStyle(font, synthesiseBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    static constexpr int wrapAligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, wrapAligns[key.wrapAlign]);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (!surface) {
        Log::warning(std::string("Text - cannot render \"") + m_text + "\": " + TTF_GetError());
        return;
    }
    m_rendered = toTexture(surface);
    SDL_FreeSurface(surface);
    ++m_renderCount;
}

void Text::draw(Display& display, const RectSpace& space, float groupAlpha) {
    const float canvasScale = space.canvasScale > 0 ? space.canvasScale : 1;
    Rect screen = space.screenRect();
    // The picture is made at the canvas's scale; the element's own scale (a bounce, a
    // punch) stretches it when drawn, so animations do not re-render every frame.
    const float extraX = space.scale.x / canvasScale, extraY = space.scale.y / canvasScale;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(m_fontSize) * canvasScale));
    int wrapWidth = 0;
    if (m_horizontalOverflow == WrapMode::Wrap)
        wrapWidth = std::max(1, static_cast<int>(std::lround(space.rect.width * canvasScale)));
    render(pixelSize, wrapWidth);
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
