/*
 * Turns a strength into a duration for the haptics service. Preference and service are looked up
 * on the current engine at every call, so a changed preference counts from the next vibration.
 */
#include "gameplay/VibrationManager.h"

#include "data/GameDatas.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"

namespace Game {

bool VibrationManager::vibrationActive() {
    GameDatas* datas =
        platform::Engine::hasCurrent() ? platform::Engine::current().service<GameDatas>() : nullptr;
    return datas && datas->isVibrationActive();
}

void VibrationManager::Vibrate(Force force) {
    if (!vibrationActive() || !platform::Engine::hasCurrent()) return;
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
    // A number cast to Force can hold another value; it ends here, before the device is asked.
    default:
        return;
    }
    // Without a haptics service the call does nothing.
    if (auto* haptics = platform::Engine::current().service<platform::Haptics>())
        haptics->vibrate(milliseconds);
}

} // namespace Game
