// Moves on from a level's outcome by itself after a short pause: the next level after a
// win, the same level again after a loss, then back to play. It stands in for the win and
// lose popups; switch it off (setEnabled(false)) once they do the job.
#pragma once

#include "gameplay/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace content {

class AutoAdvance : public platform::Component {
public:
    platform::Ref<Game::Level> m_level;
    float m_delay = 1.5f; // seconds of game time

protected:
    void start() override;
    void onDisable() override { m_pending = false; }

private:
    platform::Routine moveOn(bool won);
    void outcome(bool won);

    platform::Subscription m_winSubscription;
    platform::Subscription m_looseSubscription;
    bool m_pending = false;
};

} // namespace content
