/*
 * Swaps the held half each Period, lifting one finger before pressing the other.
 */
#include "content/autoplay/MasherBot.h"

#include "content/autoplay/FlipperTouch.h"
#include "platform/core/Engine.h"

namespace content {

void MasherBot::update() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0) return; // the game stands still (a popup, the pause): so do the thumbs
    m_sincePress += dt;
    if (m_holding && m_sincePress < Period) return;
    if (m_holding) {
        touchFlipperHalf(engine(), m_left, false);
        // Keeps the overshoot so the rhythm doesn't drift: a swap at 0.18 s starts the next hold
        // at 0.01.
        m_sincePress -= Period;
    } else {
        m_sincePress = 0;
    }
    m_left = !m_left;
    touchFlipperHalf(engine(), m_left, true);
    m_holding = true;
    ++m_presses;
}

void MasherBot::onDisable() {
    // Without this lift the finger would stay down after the bot stops.
    if (m_holding) touchFlipperHalf(engine(), m_left, false);
    m_holding = false;
    m_sincePress = 0;
}

} // namespace content
