// A quad of a given size in world units, centred on its object, filled with a colour
// or with a texture tinted by it. The level's blocks are drawn by these.
#pragma once

#include "platform/render/Renderer.h"

#include <memory>

namespace platform {

class Texture;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Vector2 quadSize, Color tint = Color::white()) : size(quadSize), color(tint) {}

    Vector2 size{1, 1};
    // Drawn instead of the material's texture when set; without either the quad is solid.
    std::shared_ptr<Texture> texture;
    // Multiplies the base colour (the "_Color" override or the material's colour).
    Color color = Color::white();

    // The colour the quad is drawn with.
    Color finalColor() const {
        const Color base = baseColor();
        return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
    }
    void draw(RenderBatch& batch, const Affine2D& worldToPixels) const override;

private:
    // finalColor() in 8 bits. A block's is its "_Color" override under a white tint, already
    // converted when the override was set; any other colour is converted here.
    Color32 finalColor32() const {
        const Color32* overrideBits = colorOverrideBits();
        return overrideBits && color == Color::white() ? *overrideBits : convertFinalColor();
    }
    Color32 convertFinalColor() const;
    // Any quad: m maps the quad's own units to display pixels.
    void drawTransformed(RenderBatch& batch, Affine2D m) const;
};

} // namespace platform
