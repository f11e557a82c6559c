// A coloured rectangle, optionally showing a texture (its "sprite"), drawn whole or filled
// part-way along one axis (progress bars), optionally keeping the picture's aspect.
#pragma once

#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    explicit Image(Color color) : Graphic(color) {}

    // Without a sprite the image is a plain rectangle of its colour.
    const std::shared_ptr<Texture>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Texture> sprite) { m_sprite = std::move(sprite); }

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { m_fillMethod = method; }
    // 0 fills from the left (or bottom), 1 from the right (or top).
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int origin) { m_fillOrigin = origin; }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount) { m_fillAmount = math::clamp01(amount); }
    // Fits the sprite inside the rectangle without stretching it, centred.
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    void draw(Display& display, const RectSpace& space, float groupAlpha) override;

private:
    std::shared_ptr<Texture> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_preserveAspect = false;
};

} // namespace platform
