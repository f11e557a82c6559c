#include "platform/render/SpriteRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {
// Rounding leaves an upright or half-turned quad a hair off axis; snapped, it stays a
// rectangle for the display (see RenderBatch).
void snapUpright(Affine2D& m) {
    const float scale = std::max(std::abs(m.a), std::abs(m.d));
    if (std::abs(m.b) < scale * 1e-6f) m.b = 0;
    if (std::abs(m.c) < scale * 1e-6f) m.c = 0;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// No turn or shear: b and c are zero of either sign (tested on their bits, without a float
// compare's branches: every block asks it every frame).
bool isUpright(const Affine2D& m) {
    return ((bitsOf(m.b) | bitsOf(m.c)) << 1) == 0;
}

// An opaque upright block: a plain fill between two opposite corners, nothing to blend.
void addFill(RenderBatch& batch, Vector2 p, Vector2 q, Color32 solid) {
    const Vector2 topLeft{std::min(p.x, q.x), std::min(p.y, q.y)};
    batch.addRect(topLeft, Vector2{std::max(p.x, q.x), std::max(p.y, q.y)} - topLeft, solid);
}
} // namespace

Color32 SpriteRenderer::convertFinalColor() const {
    return Color32::fromColor(finalColor());
}

void SpriteRenderer::draw(RenderBatch& batch, const Affine2D& worldToPixels) const {
    const Affine2D world = sceneObject().transform().localToWorld();
    if (!texture() && !(sharedMaterial && sharedMaterial->mainTexture) && isUpright(world) &&
        isUpright(worldToPixels)) {
        // An upright block under an upright camera, as every block of a level: the product of
        // the two maps keeps only scales and offsets, the values the full product has (up to
        // the sign of a zero).
        if (const Color32 solid = finalColor32(); solid.a == 255) {
            const float hx = size.x * 0.5f, hy = size.y * 0.5f;
            const float sx = worldToPixels.a * world.a, sy = worldToPixels.d * world.d;
            const float tx = worldToPixels.a * world.tx + worldToPixels.tx;
            const float ty = worldToPixels.d * world.ty + worldToPixels.ty;
            const float x0 = sx * -hx + tx, y0 = sy * -hy + ty, x1 = sx * hx + tx, y1 = sy * hy + ty;
            const Vector2 topLeft{std::min(x0, x1), std::min(y0, y1)};
            batch.addRect(topLeft, Vector2{std::max(x0, x1), std::max(y0, y1)} - topLeft, solid);
            return;
        }
    }
    drawTransformed(batch, worldToPixels * world);
}

void SpriteRenderer::drawTransformed(RenderBatch& batch, Affine2D m) const {
    snapUpright(m);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    Texture* picture = texture();
    if (!picture && sharedMaterial) picture = sharedMaterial->mainTexture.get();
    if (!picture && isUpright(m)) {
        if (const Color32 solid = finalColor32(); solid.a == 255) {
            addFill(batch, m.apply({-hx, -hy}), m.apply({hx, hy}), solid);
            return;
        }
    }
    const Vector2 corners[4] = {m.apply({-hx, -hy}), m.apply({hx, -hy}), m.apply({hx, hy}),
                                m.apply({-hx, hy})};
    batch.addQuad(picture, corners, finalColor());
}

} // namespace platform
