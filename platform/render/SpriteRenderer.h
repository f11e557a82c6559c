// A quad of a given size in world units, centred on its object, filled with a colour
// or with a texture tinted by it. The level's blocks are drawn by these.
#pragma once

#include "platform/render/Renderer.h"

#include <memory>
#include <utility>

namespace platform {

class Texture;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Vector2 quadSize, Color tint = Color::white()) : size(quadSize) { setTint(tint); }

    Vector2 size{1, 1};
    // Drawn instead of the material's texture when set; without either the quad is solid.
    Texture* texture() const { return ownTexture(); }
    void setTexture(std::shared_ptr<Texture> picture) { setOwnTexture(std::move(picture)); }
    // Multiplies the base colour (the "_Color" override or the material's colour).
    Color color() const { return tint(); }
    void setColor(Color multiplier) { setTint(multiplier); }

    // The colour the quad is drawn with.
    Color finalColor() const {
        const Color base = baseColor();
        const Color multiplier = tint();
        return {base.r * multiplier.r, base.g * multiplier.g, base.b * multiplier.b, base.a * multiplier.a};
    }
    void draw(RenderBatch& batch, const Affine2D& worldToPixels) const override;

private:
    // finalColor() in 8 bits. A block's is its "_Color" override under a white tint, already
    // converted when the override was set; any other colour is converted here.
    Color32 finalColor32() const {
        const Color32* overrideBits = colorOverrideBits();
        return overrideBits && tint() == Color::white() ? *overrideBits : convertFinalColor();
    }
    Color32 convertFinalColor() const;
    // Any quad: m maps the quad's own units to display pixels.
    void drawTransformed(RenderBatch& batch, Affine2D m) const;
};

} // namespace platform
