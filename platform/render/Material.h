// A material shared by many renderers: a base colour and an optional texture. Renderers
// give per-object colours through a PropertyBlock instead of copying the material.
#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace platform {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, Color baseColor = Color::white())
        : name(std::move(materialName)), color(baseColor) {}

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
};

} // namespace platform
