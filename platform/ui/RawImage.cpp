/*
 * Draws the uv part of the texture over the element's screen rectangle, or fills that rectangle
 * when no texture is set.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Texture.h"

namespace platform {

void RawImage::draw(Display& display, const RectSpace& space, float groupAlpha) {
    Color color = drawColor(groupAlpha);
    if (m_texture)
        drawScreenTexture(display, *m_texture, space.screenRect(), m_uvRect, color);
    else
        fillScreenRect(display, space.screenRect(), color);
}

} // namespace platform
