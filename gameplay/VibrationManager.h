// The game's three vibration strengths, played only when the player has vibration on. One per
// engine, as its service: components reach it through engine().service<VibrationManager>(),
// and Vibrate forwards to the current engine's.
#pragma once

#include <cstdint>

namespace platform {
class Haptics;
}

namespace Game {

class GameDatas;

class VibrationManager {
public:
    enum class Force : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

    // Either may be null: without player data vibration is off, without haptics nothing plays.
    VibrationManager(const GameDatas* datas, platform::Haptics* haptics)
        : m_datas(datas), m_haptics(haptics) {}

    // 10, 40 or 80 ms; nothing when the preference is off, unknown, or the force is another value.
    void vibrate(Force force) const;
    // The player's vibration preference; false without player data.
    bool vibrationActive() const;

    // Through the current engine's service; nothing without one.
    static void Vibrate(Force force);

private:
    const GameDatas* m_datas;
    platform::Haptics* m_haptics;
};

} // namespace Game
