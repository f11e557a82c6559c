// --autoplay masher: a player who never looks at the field and hammers both halves of the
// screen in turn, left and right, one press every Period seconds of game time, through the
// same touch input as the aimed bot. What it clears shows how much the game gives away to
// input without aim.
#pragma once

#include "platform/core/Component.h"

namespace content {

class MasherBot : public platform::Component {
public:
    static constexpr float Period = 0.17f;

    MasherBot() : Component(platform::TickUpdate) {}

    int presses() const { return m_presses; }

protected:
    void update() override;
    void onDisable() override;

private:
    bool m_holding = false;
    bool m_left = false; // the half held, or last held
    float m_sincePress = 0;
    int m_presses = 0;
};

} // namespace content
