#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontLibrary.h"

namespace platform {

namespace {
int horizontalIndex(TextAnchor a) {
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int verticalIndex(TextAnchor a) {
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower
} // namespace

void Text::render(int pixelSize, int wrapWidth) {
    RenderKey key{m_text, m_font, m_fontStyle, pixelSize, wrapWidth, horizontalIndex(m_alignment)};
    if (m_hasRendered && key == m_renderedKey) return;
    m_hasRendered = true;
    m_renderedKey = key;
    m_rendered.reset();
    if (m_text.empty() || pixelSize <= 0) return;
    Engine& e = engine();
    const TextLook look{m_font, m_fontStyle == FontStyle::Bold, pixelSize, wrapWidth,
                        static_cast<TextLook::Align>(key.wrapAlign)};
    m_rendered = FontLibrary::of(e).render(e, m_text, look);
    if (m_rendered) ++m_renderCount;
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
