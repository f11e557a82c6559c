/*
 * Combines an element's colours and draws plain or textured rectangles for the classes derived
 * from Graphic. The two static helpers take bottom-left screen rectangles, flip them for the
 * display and skip whatever would be invisible or empty.
 */
#include "platform/ui/Graphic.h"

#include "platform/render/Display.h"
#include "platform/render/Texture.h"

#include <SDL.h>

namespace platform {

namespace {
Uint8 channel(float v) {
    // Clamped first, since a value above 1 would wrap around in the byte.
    return static_cast<Uint8>(std::lround(math::clamp01(v) * 255.0f));
}

// Bottom-left screen rectangle to the display's top-left one.
SDL_FRect toDisplay(const Display& display, const Rect& screen) {
    // On a display 600 high, a rectangle at y 100 with height 50 lands at 600 - 150 = 450.
    return {screen.x, static_cast<float>(display.height()) - (screen.y + screen.height), screen.width,
            screen.height};
}
} // namespace

void Graphic::draw(Display&, const RectSpace&, float) {}

Color Graphic::drawColor(float groupAlpha) const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b,
            m_color.a * m_tint.a * groupAlpha};
}

void Graphic::fillScreenRect(Display& display, const Rect& screen, Color color) {
    if (color.a <= 0 || screen.width <= 0 || screen.height <= 0) return;
    SDL_FRect r = toDisplay(display, screen);
    display.fillRect({r.x, r.y, r.w, r.h}, color);
}

void Graphic::drawScreenTexture(Display& display, Texture& texture, const Rect& screen, const Rect& uv,
                                Color color) {
    if (color.a <= 0 || screen.width <= 0 || screen.height <= 0) return;
    SDL_Texture* gpu = texture.gpuTexture(display.renderer());
    if (!gpu) return;
    // The display-side copy holds the top row first, so v counts from the bottom of it.
    float u0 = math::clamp01(uv.x), u1 = math::clamp01(uv.x + uv.width);
    float v0 = math::clamp01(uv.y), v1 = math::clamp01(uv.y + uv.height);
    const auto width = static_cast<float>(texture.width()), height = static_cast<float>(texture.height());
    // Both edges are rounded and the size is their difference, so neighbouring parts meet without
    // a gap. For v from 0 to 0.25 of a 100-pixel texture, y is 75 and the height 25.
    SDL_Rect source{static_cast<int>(std::lround(u0 * width)),
                    static_cast<int>(std::lround((1 - v1) * height)), 0, 0};
    source.w = static_cast<int>(std::lround(u1 * width)) - source.x;
    source.h = static_cast<int>(std::lround((1 - v0) * height)) - source.y;
    if (source.w <= 0 || source.h <= 0) return;
    // The modulation stays on the SDL texture, so it is set before each copy.
    SDL_SetTextureColorMod(gpu, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(gpu, channel(color.a));
    SDL_FRect target = toDisplay(display, screen);
    SDL_RenderCopyF(display.renderer(), gpu, &source, &target);
}

} // namespace platform
