#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderBatch.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Rounding leaves an upright or half-turned quad a hair off axis; snapped, it stays a
// rectangle for the display (see RenderBatch).
void snapUpright(Affine2D& m) {
    const float scale = std::max(std::abs(m.a), std::abs(m.d));
    if (std::abs(m.b) < scale * 1e-6f) m.b = 0;
    if (std::abs(m.c) < scale * 1e-6f) m.c = 0;
}
} // namespace

Color SpriteRenderer::finalColor() const {
    Color base = baseColor();
    return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
}

void SpriteRenderer::draw(RenderBatch& batch, const Affine2D& worldToPixels) const {
    Affine2D m = worldToPixels * transform().localToWorld();
    snapUpright(m);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const Vector2 corners[4] = {m.apply({-hx, -hy}), m.apply({hx, -hy}), m.apply({hx, hy}),
                                m.apply({-hx, hy})};
    Texture* picture =
        texture ? texture.get() : (sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr);
    const Color tint = finalColor();
    const Color32 solid = Color32::fromColor(tint);
    if (!picture && solid.a == 255 && m.b == 0 && m.c == 0) {
        // An opaque upright block: a plain fill, nothing to blend.
        const Vector2 topLeft{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
        const Vector2 bottomRight{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
        batch.addRect(topLeft, bottomRight - topLeft, solid);
        return;
    }
    batch.addQuad(picture, corners, tint);
}

} // namespace platform
