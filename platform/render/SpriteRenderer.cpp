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
    Texture* picture =
        texture ? texture.get() : (sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr);
    const Color tint = finalColor();
    if (!picture && m.b == 0 && m.c == 0) {
        const Color32 solid = Color32::fromColor(tint);
        if (solid.a == 255) {
            // An opaque upright block: a plain fill, nothing to blend.
            const Vector2 p = m.apply({-hx, -hy}), q = m.apply({hx, hy});
            const Vector2 topLeft{std::min(p.x, q.x), std::min(p.y, q.y)};
            batch.addRect(topLeft, Vector2{std::max(p.x, q.x), std::max(p.y, q.y)} - topLeft, solid);
            return;
        }
    }
    const Vector2 corners[4] = {m.apply({-hx, -hy}), m.apply({hx, -hy}), m.apply({hx, hy}),
                                m.apply({-hx, hy})};
    batch.addQuad(picture, corners, tint);
}

} // namespace platform
