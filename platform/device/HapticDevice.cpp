// A phone's vibration motor has no counterpart on a desktop; a joystick with force feedback
// (SDL_HapticRumblePlay) or a game controller's two rumble motors (SDL_GameControllerRumble)
// come closest, so those are what the game's vibrations drive there.
#include "platform/device/HapticDevice.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace platform {

namespace {

class SdlHapticDevice : public HapticDevice {
public:
    SdlHapticDevice(SDL_Haptic* haptic, int index) : m_haptic(haptic), m_index(index) {}
    ~SdlHapticDevice() override { SDL_HapticClose(m_haptic); }
    bool rumble(float strength, int milliseconds) override {
        return SDL_HapticRumblePlay(m_haptic, strength, static_cast<Uint32>(milliseconds)) == 0;
    }
    std::string name() const override {
        const char* name = SDL_HapticName(m_index);
        return name ? name : "haptic device " + std::to_string(m_index);
    }

private:
    SDL_Haptic* m_haptic;
    int m_index;
};

class ControllerRumble : public HapticDevice {
public:
    explicit ControllerRumble(SDL_GameController* controller) : m_controller(controller) {}
    ~ControllerRumble() override { SDL_GameControllerClose(m_controller); }
    bool rumble(float strength, int milliseconds) override {
        // Both motors at the same strength: the low one carries the weight, the high one the buzz.
        const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        return SDL_GameControllerRumble(m_controller, level, level, static_cast<Uint32>(milliseconds)) == 0;
    }
    std::string name() const override {
        const char* name = SDL_GameControllerName(m_controller);
        return std::string("game controller ") + (name ? name : "");
    }

private:
    SDL_GameController* m_controller;
};

} // namespace

std::unique_ptr<HapticDevice> HapticDevice::openFirst() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return std::make_unique<SdlHapticDevice>(haptic, i);
        SDL_HapticClose(haptic);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
            return std::make_unique<ControllerRumble>(controller);
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

} // namespace platform
