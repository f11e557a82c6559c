// A block's reaction to damage: the first hit breaks it (score, a light vibration, a punch
// of its scale); when the punch ends the block switches off and its spawner releases or
// spawns what it lists. Later hits are ignored. The break effect may be an object the block
// carries, or a template made only when the block breaks: intact blocks then carry none.
#pragma once

#include "gameplay/Damageable.h"
#include "gameplay/Instantiate.h"
#include "gameplay/PunchScaleSettings.h"
#include "gameplay/SetRendererColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEmitter.h"
#include "shared/IntVariable.h"

#include <cstdint>
#include <memory>

namespace Game {

class BlockDamageableEvent : public platform::Component {
public:
    platform::Ref<Damageable> m_damageable;
    std::shared_ptr<IntVariable> m_score;
    platform::Ref<Instantiate> m_instantiate;
    platform::Ref<SetRendererColor> m_rendererColor;
    platform::Ref<platform::ParticleEmitter> m_destroyFX;
    // Made, coloured and handed to the spawner's cached entry naming it when the block
    // breaks, unless m_destroyFX is already set.
    const platform::Template* m_destroyFXTemplate = nullptr;
    PunchScaleSettings punchScale;
    platform::Ref<platform::Collider2D> m_collider;
    bool isTrigger = false;
    // Points per point of damage: pieces are worth more than plain ones.
    int32_t value = 1;

    using BreakEvent = platform::Event<BlockDamageableEvent&, std::int32_t>;
    // Every block's break in this engine with the points it scores, for the feedback that
    // follows breaks (labels, punches) without a component on each of the thousands of blocks.
    // Raised as the break starts, before the score changes.
    static BreakEvent& onBreakOptimized(platform::Engine& engine);

    void Event(float damage);
    void EndPunchScale();

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void makeDestroyFX(Instantiate& spawner);
};

} // namespace Game
