// Sets the chance that a breaking block spawns an extra ball, from the level's progress and
// the number of balls in play, whenever the progress's dividend changes. Two more moments set
// it to 0 at once: a ball joining play that brings the count to m_maxBalls (several blocks
// breaking together never take the balls past the cap), and a lost level (a block still
// breaking releases no ball under the lose popup).
#pragma once

#include "gameplay/DamagerList.h"
#include "platform/core/Component.h"
#include "platform/render/Curve.h"
#include "shared/IntVariable.h"
#include "shared/IntVariableRatio.h"

#include <cstdint>
#include <memory>

namespace Game {

class DifficultyCurve : public platform::Component {
public:
    std::shared_ptr<IntVariable> m_spawnRandom;
    std::shared_ptr<IntVariableRatio> m_spawnRatio;
    platform::Curve m_curve;
    float m_curveMultiplier = 1;
    std::shared_ptr<DamagerList> m_damagerList;
    std::int32_t m_maxBalls = 3;

    void ChangeSpawnRandom(std::int32_t score);

protected:
    void start() override;
    void onDestroy() override;

private:
    void stopSpawning();
    std::shared_ptr<IntVariable> m_subscribedTo;
    platform::Subscription m_ballJoined, m_lost;
};

} // namespace Game
