// A game controller made in software: SDL's virtual joystick with the standard controller
// layout, which the window sees plugged in like a real one. Buttons are named by the engine's
// controller key codes (KeyCode::ControllerLeftShoulder ...). For tests and on-screen pads.
#pragma once

struct _SDL_Joystick;

namespace platform {

class VirtualGameController {
public:
    VirtualGameController();
    ~VirtualGameController();
    VirtualGameController(const VirtualGameController&) = delete;
    VirtualGameController& operator=(const VirtualGameController&) = delete;

    bool attached() const { return m_joystick != nullptr; }
    // False for a code that is no controller button, or when it is not attached.
    bool setButton(int keyCode, bool down);

private:
    int m_deviceIndex = -1;
    _SDL_Joystick* m_joystick = nullptr;
};

} // namespace platform
