/*
 * Draws a sprite or a plain coloured rectangle, first fitted to the sprite's aspect and then cut
 * down to the filled part.
 */
#include "platform/ui/Image.h"

#include "platform/render/Texture.h"

namespace platform {

void Image::draw(Display& display, const RectSpace& space, float groupAlpha) {
    Color color = drawColor(groupAlpha);
    if (color.a <= 0) return;
    Rect screen = space.screenRect();
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so the height becomes 50 and
    // y moves up by 25 to stay centred.
    if (m_sprite && m_preserveAspect && m_sprite->width() > 0 && m_sprite->height() > 0 &&
        screen.height > 0) {
        float pictureAspect = static_cast<float>(m_sprite->width()) / static_cast<float>(m_sprite->height());
        float rectAspect = screen.width / screen.height;
        Vector2 c = screen.center();
        if (pictureAspect > rectAspect)
            screen.height = screen.width / pictureAspect;
        else
            screen.width = screen.height * pictureAspect;
        screen.x = c.x - screen.width / 2;
        screen.y = c.y - screen.height / 2;
    }
    Rect uv{0, 0, 1, 1};
    // Rectangle and uv are cut alike, so the picture is uncovered rather than squeezed. At 0.25
    // from the right of a 200-wide rectangle, x moves by 150, the width is 50 and u starts at
    // 0.75.
    if (m_type == Type::Filled) {
        if (m_fillAmount <= 0) return;
        const float f = m_fillAmount;
        const bool fromEnd = m_fillOrigin == 1;
        if (m_fillMethod == FillMethod::Horizontal) {
            float cut = screen.width * (1 - f);
            if (fromEnd) screen.x += cut;
            screen.width -= cut;
            uv = {fromEnd ? 1 - f : 0, 0, f, 1};
        } else {
            float cut = screen.height * (1 - f);
            if (fromEnd) screen.y += cut;
            screen.height -= cut;
            uv = {0, fromEnd ? 1 - f : 0, 1, f};
        }
    }
    if (m_sprite)
        drawScreenTexture(display, *m_sprite, screen, uv, color);
    else
        fillScreenRect(display, screen, color);
}

} // namespace platform
