// Plays each level at its authored difficulty: whenever the level number changes (and at the
// scene's start), the extra-ball chance over the level's progress and the cap of balls go to
// the DifficultyCurve, and the gravity balls fall with goes to the physics world.
#pragma once

#include "gameplay/DifficultyCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"

#include <cstdint>
#include <memory>

namespace Game {

class DifficultyByLevel : public platform::Component {
public:
    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<IntVariable> m_level;
    platform::Ref<DifficultyCurve> m_difficultyCurve;

    // The difficulty of that level, applied.
    void Apply(std::int32_t level);

protected:
    void start() override;
    void onDestroy() override;

private:
    bool m_subscribed = false;
};

} // namespace Game
