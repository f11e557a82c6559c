/*
 * Registers the renderer with the RenderSystem on enabling and resolves its base colour: block
 * override first, then shared material, then white.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void Renderer::setPropertyBlock(const PropertyBlock& block) {
    m_properties = block;
    // Cached here so that baseColor needs no lookup by name.
    if (m_properties.hasColor(ColorProperty))
        m_colorOverride = m_properties.getColor(ColorProperty);
    else
        m_colorOverride.reset();
}

Color Renderer::baseColor() const {
    if (m_colorOverride) return *m_colorOverride;
    if (sharedMaterial) return sharedMaterial->color;
    return Color::white();
}

void Renderer::onEnable() {
    if (RenderSystem* system = engine().system<RenderSystem>()) system->addRenderer(*this);
}

void Renderer::onDisable() {
    // Null when no system was found on enabling or the system was destroyed first.
    if (m_system) m_system->removeRenderer(*this);
}

} // namespace platform
