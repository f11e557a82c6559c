#include "gameplay/SetRendererColor.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Game {

void SetRendererColor::awake() {
    m_propertyBlock = std::make_shared<platform::PropertyBlock>();
    SetPropertyBlockColor(*m_propertyBlock, color);
}

void SetRendererColor::Init(std::shared_ptr<platform::PropertyBlock> propertyBlock, platform::Color c) {
    m_propertyBlock = std::move(propertyBlock);
    color = c;
    if (m_propertyBlock) SetPropertyBlockColor(*m_propertyBlock, color);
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
