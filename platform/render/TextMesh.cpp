/*
 * Draws a text as a textured quad and keeps the picture between draws. The setters only mark the
 * picture stale; the next draw() fetches it from the font library, then sizes, tints and places
 * the quad, with the shadow before the text.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/Texture.h"

namespace platform {

void TextMesh::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_rendered = false;
}

void TextMesh::setLook(TextLook look) {
    m_look = std::move(look);
    m_rendered = false;
}

void TextMesh::draw(RenderBatch& batch, const Affine2D& worldToPixels) const {
    if (!m_rendered) {
        // Set before the fetch, so a null result is not asked for again until the text or look
        // changes.
        m_rendered = true;
        m_picture = FontLibrary::of(engine()).sharedPicture(engine(), m_text, m_look);
    }
    if (!m_picture || m_look.pixelSize <= 0) return;
    // With characterSize 1 and pixelSize 64, a picture 128 pixels wide gets hx = 1, a quad 2 units
    // wide.
    const float unitsPerPixel = characterSize / static_cast<float>(m_look.pixelSize);
    const float hx = static_cast<float>(m_picture->width()) * unitsPerPixel * 0.5f;
    const float hy = static_cast<float>(m_picture->height()) * unitsPerPixel * 0.5f;
    const Affine2D local = transform().localToWorld();
    auto quad = [&](Vector2 offset, Color tint) {
        // The offset applies after the object's own transform, so a turned label keeps its shadow
        // in the same world direction.
        const Affine2D m = worldToPixels * Affine2D::trs(offset, 0, {1, 1}) * local;
        const Vector2 corners[4] = {m.apply({-hx, -hy}), m.apply({hx, -hy}), m.apply({hx, hy}),
                                    m.apply({-hx, hy})};
        batch.addQuad(m_picture.get(), corners, tint);
    };
    const Color base = baseColor();
    const Color tint{base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
    // The shadow fades with the text.
    if (shadowColor.a > 0)
        quad(shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * tint.a});
    quad({}, tint);
}

} // namespace platform
