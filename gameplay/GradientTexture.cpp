/*
 * Repaints a texture's pixels row by row from a gradient, testing only their alpha, so the colours
 * already there do not matter.
 */
#include "gameplay/GradientTexture.h"

namespace Game {

void GradientTexture::ApplyGradient() {
    ApplyGradient(m_gradient);
}

void GradientTexture::ApplyGradient(const platform::Gradient& gradient) {
    platform::Texture* texture = m_texture.get();
    if (!texture) return;
    const int width = texture->width(), height = texture->height();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (texture->getPixel32(x, y).a == 0) continue;
            // With a height of 4 the rows sample 0, 0.25, 0.5 and 0.75; 1 is never reached.
            texture->setPixel(x, y, gradient.evaluate(static_cast<float>(y) / static_cast<float>(height)));
        }
    }
    texture->apply();
}

} // namespace Game
