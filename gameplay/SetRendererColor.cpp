/*
 * Colours a renderer by a read, change and write back of its override set; both awake and Init go
 * through that one path, Init's later colour replacing the one from creation.
 */
#include "gameplay/SetRendererColor.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Game {

void SetRendererColor::awake() {
    platform::PropertyBlock own;
    SetPropertyBlockColor(own, color);
}

void SetRendererColor::Init(std::shared_ptr<platform::PropertyBlock> propertyBlock, platform::Color c) {
    m_sharedBlock = std::move(propertyBlock);
    color = c;
    // Serves only when Init is given no set; the values still reach the renderer.
    platform::PropertyBlock own;
    SetPropertyBlockColor(m_sharedBlock ? *m_sharedBlock : own, color);
}

void SetRendererColor::SetPropertyBlockColor(platform::PropertyBlock& propertyBlock, platform::Color c) {
    platform::Renderer* target = m_renderer.get();
    if (!target) {
        platform::Log::warning("SetRendererColor - no renderer wired on " + sceneObject().name());
        return;
    }
    // Read first, so that the renderer's other overrides survive the write back.
    target->getPropertyBlock(propertyBlock);
    propertyBlock.setColor(platform::Renderer::ColorProperty, c);
    target->setPropertyBlock(propertyBlock);
}

} // namespace Game
