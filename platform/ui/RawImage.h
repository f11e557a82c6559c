// A texture drawn into a rectangle through a chosen part of it (the uv rectangle), such
// as a video frame or a downloaded picture.
#pragma once

#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class RawImage : public Graphic {
public:
    RawImage() = default;

    // Without a texture the element is a plain rectangle of its colour.
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    // In 0..1 of the texture, v up from its bottom row; parts outside 0..1 are clamped.
    Rect uvRect() const { return m_uvRect; }
    void setUvRect(const Rect& uv) { m_uvRect = uv; }

    void draw(Display& display, const RectSpace& space, float groupAlpha) override;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace platform
