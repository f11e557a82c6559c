// The last blocks of a level draw the balls: once what is left of the level is worth no
// more than m_share of its points, every ball in play is pulled towards the intact block
// nearest to it, so the end of a level does not wait for a ball to wander onto the last
// few. The pull is an acceleration on top of gravity, applied each physics step.
#pragma once

#include "gameplay/DamagerList.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shared/IntVariable.h"

#include <memory>
#include <vector>

namespace Game {

class LastBlocksPull : public platform::Component {
public:
    LastBlocksPull() : Component(platform::TickFixedUpdate) {}

    platform::Ref<TextureToTemplateGrid> m_textureToTemplateGrid;
    std::shared_ptr<DamagerList> m_damagerList;
    std::shared_ptr<IntVariable> m_score;       // the blocks broken in this try
    std::shared_ptr<IntVariable> m_levelPoints; // of the picture
    float m_share = 0.1f;                       // of the picture left, at most, for the pull to act
    float m_acceleration = 10;                  // units per second squared, towards the nearest block

    // Whether the balls are being pulled now.
    bool pulling() const;

protected:
    void fixedUpdate() override;

private:
    // The intact blocks' positions, gathered again whenever the score has changed.
    void gather();
    std::vector<platform::Vector2> m_intact;
    int m_gatheredAtScore = -1;
};

} // namespace Game
