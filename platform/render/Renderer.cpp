#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void Renderer::setPropertyBlock(const PropertyBlock& block) {
    m_hasColorOverride = block.hasColor(ColorProperty);
    m_colorOverride = m_hasColorOverride ? block.getColor(ColorProperty) : Color{};
    m_colorOverrideBits = Color32::fromColor(m_colorOverride);
    if (block.size() == (m_hasColorOverride ? 1u : 0u))
        m_properties.reset();
    else if (m_properties)
        *m_properties = block;
    else
        m_properties = std::make_unique<PropertyBlock>(block);
}

void Renderer::getPropertyBlock(PropertyBlock& dest) const {
    if (m_properties) {
        dest = *m_properties;
        return;
    }
    dest.clear();
    if (m_hasColorOverride) dest.setColor(ColorProperty, m_colorOverride);
}

void Renderer::onEnable() {
    if (RenderSystem* system = engine().system<RenderSystem>()) system->addRenderer(*this);
}

void Renderer::onDisable() {
    if (m_slot < 0) return;
    if (RenderSystem* system = engine().system<RenderSystem>()) system->removeRenderer(*this);
}

} // namespace platform
