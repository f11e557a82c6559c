// Sits on the block template and carries the block's colour onto its renderer as a
// "_Color" override, so every block keeps the one shared material.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace Game {

class SetRendererColor : public platform::Component {
public:
    SetRendererColor() = default;
    explicit SetRendererColor(platform::Renderer* renderer,
                              platform::Color initial = platform::Color::white())
        : color(initial), m_renderer(renderer) {}

    platform::Color color = platform::Color::white();

    platform::Renderer* renderer() const { return m_renderer.get(); }
    void setRenderer(platform::Renderer* renderer) { m_renderer = renderer; }
    // The override set given to Init, or null before.
    platform::PropertyBlock* propertyBlock() const { return m_sharedBlock.get(); }

    // Takes the given override set and colour as its own, then applies them.
    virtual void Init(std::shared_ptr<platform::PropertyBlock> propertyBlock, platform::Color color);
    // Fills the set with the renderer's overrides, sets "_Color" in it and applies it. The
    // renderer copies the values, so one set can serve many renderers in turn.
    virtual void SetPropertyBlockColor(platform::PropertyBlock& propertyBlock, platform::Color color);

protected:
    // At creation the renderer gets the default colour (the renderer keeps the values: the
    // thousands of blocks of a level keep no override set of their own).
    void awake() override;

private:
    platform::Ref<platform::Renderer> m_renderer;
    std::shared_ptr<platform::PropertyBlock> m_sharedBlock; // the set given to Init, kept alive
};

} // namespace Game
