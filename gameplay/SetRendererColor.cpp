#include "gameplay/SetRendererColor.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Game {

void SetRendererColor::awake() {
    m_propertyBlock = &m_ownBlock;
    SetPropertyBlockColor(m_ownBlock, color);
}

void SetRendererColor::Init(std::shared_ptr<platform::PropertyBlock> propertyBlock, platform::Color c) {
    m_sharedBlock = std::move(propertyBlock);
    m_propertyBlock = m_sharedBlock ? m_sharedBlock.get() : &m_ownBlock;
    color = c;
    SetPropertyBlockColor(*m_propertyBlock, color);
}

void SetRendererColor::SetPropertyBlockColor(platform::PropertyBlock& propertyBlock, platform::Color c) {
    platform::Renderer* target = m_renderer.get();
    if (!target) {
        platform::Log::warning("SetRendererColor - no renderer wired on " + sceneObject().name());
        return;
    }
    target->getPropertyBlock(propertyBlock);
    propertyBlock.setColor(platform::Renderer::ColorProperty, c);
    target->setPropertyBlock(propertyBlock);
}

} // namespace Game
