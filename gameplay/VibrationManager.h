// The game's three vibration strengths, played only when the player has vibration on.
#pragma once

#include <cstdint>

namespace Game {

class VibrationManager {
public:
    enum class Force : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

    // 10, 40 or 80 ms; nothing when the preference is off, unknown, or the force is another value.
    static void Vibrate(Force force);
    // The player's vibration preference; false without player data.
    static bool vibrationActive();
};

} // namespace Game
