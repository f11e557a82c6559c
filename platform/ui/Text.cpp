/*
 * Turns a text and its look into a cached picture and places it in the element's rectangle. draw()
 * calls layOut(), which converts canvas units to pixels for render(), and render() asks the font
 * library for a picture only when its key differs from the last one. Colour, vertical alignment
 * and the element's own scale stay out of the key, as they act only at drawing.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int horizontalIndex(TextAnchor a) {
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int verticalIndex(TextAnchor a) {
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower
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
    // The key is stored before the attempt, so a text that yields no picture is not tried again
    // every frame.
    m_hasRendered = true;
    m_renderedKey = key;
    m_rendered.reset();
    m_renderedPixelSize = 0;
    m_renderedFont.clear();
    m_renderedLines.clear();
    if (m_text.empty() || pixelSize <= 0) return;
    Engine& e = engine();
    // The canvas scale is recovered from the two sizes: 28 pixels for a font size of 14 gives 2,
    // so a minimum size of 10 becomes 20 pixels.
    const float canvasScale = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, m_fontSize));
    TextLook look{m_font, m_fontStyle == FontStyle::Bold, pixelSize, wrapWidth,
                  static_cast<TextLook::Align>(key.wrapAlign)};
    if (fit) {
        look.fitWidth = fitWidth;
        look.fitHeight = fitHeight;
        look.minPixelSize = static_cast<int>(std::lround(static_cast<float>(m_minSize) * canvasScale));
    }
    RenderedText rendered = FontLibrary::of(e).render(e, m_text, look);
    if (!rendered.picture) return;
    m_rendered = std::move(rendered.picture);
    m_renderedPixelSize = rendered.pixelSize;
    m_renderedFont = std::move(rendered.font);
    m_renderedLines = std::move(rendered.lines);
    ++m_renderCount;
}

void Text::layOut(const RectSpace& space) {
    // The picture is made at the canvas's scale; the element's own scale (a bounce, a
    // punch) stretches it when drawn, so animations do not re-render every frame.
    const float canvasScale = space.canvasScale > 0 ? space.canvasScale : 1;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(m_fontSize) * canvasScale));
    // Overflow passes 0, so a wrapped width is kept at 1 or more even when the rectangle has no
    // width.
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
    // The picture already holds the canvas scale, so only the rest is applied: a scale of 3 on a
    // canvas of 2 stretches it by 1.5.
    const float extraX = space.scale.x / canvasScale, extraY = space.scale.y / canvasScale;
    Color color = drawColor(groupAlpha);
    // Checked after layOut(), so a fully transparent text still has its picture and lines up to
    // date.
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
    // y grows upwards: upper text is raised by all the spare height, lower text by none.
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
