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
    batch.addQuad(picture, corners, finalColor());
}

} // namespace platform
