/*
 * Each physics step tests how many points are left, then pushes the listed balls towards their
 * closest cached block position. The cache is tied to the score, so the blocks are scanned after a
 * change of score and not at every step. gather() relies on pulling() having found m_score set.
 */
#include "gameplay/LastBlocksPull.h"

#include "gameplay/BlockDamageableEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

#include <limits>

namespace Game {

bool LastBlocksPull::pulling() const {
    if (!m_score || !m_levelPoints || m_levelPoints->runtimeValue <= 0) return false;
    const int left = m_levelPoints->runtimeValue - m_score->runtimeValue;
    // With 200 points and a share of 0.1, the pull acts from 20 points left down to 1.
    return left > 0 && static_cast<float>(left) <= m_share * static_cast<float>(m_levelPoints->runtimeValue);
}

void LastBlocksPull::gather() {
    m_intact.clear();
    m_gatheredAtScore = m_score->runtimeValue;
    TextureToTemplateGrid* grid = m_textureToTemplateGrid.get();
    if (!grid) return;
    for (const auto& ref : grid->blocks) {
        platform::SceneObject* block = ref.get();
        if (!block || !block->activeSelf()) continue;
        const auto* reaction = block->getComponent<BlockDamageableEvent>();
        if (reaction && reaction->isTrigger) continue; // already breaking
        const platform::Vector3 p = block->transform().position();
        m_intact.push_back({p.x, p.y});
    }
}

void LastBlocksPull::fixedUpdate() {
    if (!m_damagerList || !pulling()) {
        // Forgetting the score makes the next pull gather anew, even when it starts at the score
        // of the last scan.
        m_gatheredAtScore = -1;
        return;
    }
    if (m_gatheredAtScore != m_score->runtimeValue) gather();
    if (m_intact.empty()) return;
    for (int i = 0; i < m_damagerList->count(); ++i) {
        Damager* ball = m_damagerList->Item(i);
        auto* body = ball ? ball->sceneObject().getComponent<platform::Rigidbody2D>() : nullptr;
        if (!body) continue;
        const platform::Vector2 at = body->position();
        platform::Vector2 nearest = m_intact.front();
        float best = std::numeric_limits<float>::max();
        for (platform::Vector2 block : m_intact)
            if (const float d = (block - at).sqrMagnitude(); d < best) {
                best = d;
                nearest = block;
            }
        // A ball exactly on the block's position has no direction to be pulled in.
        if (best <= 0) continue;
        // Scaled by the mass so that heavy and light balls accelerate alike.
        body->addForce((nearest - at).normalized() * (m_acceleration * body->mass()));
    }
}

} // namespace Game
