// Text in the world (a floating score label): a text rendered with a font of the assets and
// drawn as a quad centred on its object, characterSize world units per font size, turned
// and scaled with its object. The picture is made at the first draw and again only when
// the text or its look changes: a label that moves, turns, grows or fades is only stretched,
// and labels of the same text and look share one picture.
#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace platform {

class Texture;

class TextMesh : public Renderer {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const TextLook& look() const { return m_look; }
    void setLook(TextLook look);

    // Multiplies the base colour (the "_Color" override or the material's colour).
    Color color = Color::white();
    // World units for the font's size: a line stands about 1.2 times as tall.
    float characterSize = 1;
    // Drawn first, under the text, offset in world units (transparent: no shadow).
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0.1f, -0.1f};

    // The picture drawn last; null before the first draw, for empty text or a missing font.
    const std::shared_ptr<Texture>& picture() const { return m_picture; }
    void draw(RenderBatch& batch, const Affine2D& worldToPixels) const override;

private:
    std::string m_text;
    TextLook m_look{TextLook().font, true, 64};
    // Made when first drawn (draw is const: the picture is a cache of the text).
    mutable std::shared_ptr<Texture> m_picture;
    mutable bool m_rendered = false;
};

} // namespace platform
