// A colour gradient over 0..1: colour keys and alpha keys, evaluated separately and
// combined. Blend interpolates between neighbouring keys; Fixed holds each key's value
// over the stretch that ends at that key.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace platform {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // White and opaque from 0 to 1, as a fresh gradient in an editor.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // Keys are kept sorted by time; times are clamped to 0..1. An empty list reads as
    // white (colour) or opaque (alpha).
    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }

    GradientMode mode = GradientMode::Blend;

    // t is clamped to 0..1; NaN reads as 0.
    Color evaluate(float t) const;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace platform
