/*
 * Maps a force to a pulse length and passes it to the haptics when the player's data allows it.
 * The static Vibrate finds the current engine's instance and forwards to it.
 */
#include "gameplay/VibrationManager.h"

#include "data/GameDatas.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"

namespace Game {

bool VibrationManager::vibrationActive() const {
    return m_datas && m_datas->isVibrationActive();
}

void VibrationManager::vibrate(Force force) const {
    if (!vibrationActive() || !m_haptics) return;
    int milliseconds = 0;
    switch (force) {
    case Force::Light:
        milliseconds = 10;
        break;
    case Force::Medium:
        milliseconds = 40;
        break;
    case Force::Heavy:
        milliseconds = 80;
        break;
    default:
        // A value cast from outside the enum stops here, so no 0 ms pulse is requested.
        return;
    }
    m_haptics->vibrate(milliseconds);
}

void VibrationManager::Vibrate(Force force) {
    if (!platform::Engine::hasCurrent()) return;
    if (const auto* vibration = platform::Engine::current().service<VibrationManager>())
        vibration->vibrate(force);
}

} // namespace Game
