// Gives every level after the scene's first a new background: at each start of play it
// paints its gradient texture with a gradient drawn from the configuration's list. The
// draw uses the engine's cosmetic randomness, so it changes nothing of how a seeded run plays.
#pragma once

#include "gameplay/GradientTexture.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameConfig.h"

#include <memory>

namespace Game {

class RandomGradient : public platform::Component {
public:
    platform::Ref<GradientTexture> m_gradientTexture;
    // Where the gradients come from (the game settings' list).
    std::shared_ptr<GameConfig> m_gameConfig;

    void SetRandomColor();

protected:
    // The game state raises no start of play at scene start: the first level keeps the
    // texture's own gradient.
    void start() override;
    void onDestroy() override { m_onPlay.reset(); }

private:
    platform::Subscription m_onPlay;
};

} // namespace Game
