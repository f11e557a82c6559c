/*
 * Recolours the flipper's arm every update from its current readiness.
 */
#include "gameplay/FlipperChargeLook.h"

namespace Game {

void FlipperChargeLook::update() {
    const Flipper* flipper = m_flipper.get();
    platform::SpriteRenderer* arm = m_arm.get();
    if (!flipper || !arm) return;
    // Stretches MinSwingPower..1 to 0..1: with a minimum of 0.15, readiness 0.575 gives 0.5.
    const float t = (flipper->readiness() - Flipper::MinSwingPower) / (1 - Flipper::MinSwingPower);
    arm->setColor(platform::Color::lerp(m_drained, m_ready, t));
}

} // namespace Game
