// A block's reaction to damage: the first hit breaks it (score, a light vibration, a punch
// of its scale); when the punch ends the block switches off and its spawner releases or
// spawns what it lists. Later hits are ignored. The break effect may be an object the block
// carries, or the template that the spawner's cached list names without an object yet, made
// only when the block breaks: intact blocks then carry none.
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

namespace Game {

class BlockDamageableEvent : public platform::Component {
public:
    platform::Ref<Damageable> m_damageable;
    // The score asset, which outlives every level (a block only adds to it).
    IntVariable* m_score = nullptr;
    platform::Ref<Instantiate> m_instantiate;
    platform::Ref<SetRendererColor> m_rendererColor;
    platform::Ref<platform::ParticleEmitter> m_destroyFX;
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
