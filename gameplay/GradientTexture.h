// Paints a readable picture (the background, the ground) top to bottom with a colour
// gradient: the bottom row takes the gradient's start, the top row nearly its end. Fully
// transparent pixels keep the picture's shape: they are never painted.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Gradient.h"
#include "platform/render/Texture.h"

#include <memory>

namespace Game {

class GradientTexture : public platform::Component {
public:
    platform::Gradient m_gradient;
    std::shared_ptr<platform::Texture> m_texture;
    // Editor-only: repaint while the gradient is edited. The game never reads it.
    bool m_updateEditMode = false;

    platform::Gradient& gradient() { return m_gradient; }
    const std::shared_ptr<platform::Texture>& texture() const { return m_texture; }

    // Paints with m_gradient.
    void ApplyGradient();
    // Paints with another gradient; m_gradient stays as it is.
    void ApplyGradient(const platform::Gradient& gradient);

protected:
    void start() override { ApplyGradient(); }
};

} // namespace Game
