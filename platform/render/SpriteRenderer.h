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
    // The colour in 8 bits is converted again only when the colour changes (a level's blocks
    // keep theirs frame after frame): m_colorBits is m_convertedColor's, and colours equal as
    // floats convert alike.
    void convertColor(Color tint) const;
    // Any quad: m maps the quad's own units to display pixels.
    void drawTransformed(RenderBatch& batch, Affine2D m) const;

    mutable Color m_convertedColor{-1, -1, -1, -1};
    mutable Color32 m_colorBits;
};

} // namespace platform
