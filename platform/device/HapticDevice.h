// What plays a rumble: a force-feedback device or a game controller's motors through SDL, or
// a recording stand-in in tests. The haptics service finds the first real one there is.
#pragma once

#include <memory>
#include <string>

namespace platform {

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // Strength 0..1 for a number of milliseconds; false (with SDL's error) when it failed.
    virtual bool rumble(float strength, int milliseconds) = 0;
    virtual std::string name() const = 0;

    // The first SDL haptic device that rumbles, else the first game controller that does;
    // null when there is none. Needs SDL's haptic and game-controller subsystems started.
    static std::unique_ptr<HapticDevice> openFirst();
};

} // namespace platform
