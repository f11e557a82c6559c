// The game controller buttons the engine names, between SDL's standard layout and the engine's
// key codes: one table for the window that reads controllers and the virtual one that plays one.
#pragma once

#include "platform/core/Input.h"

#include <SDL.h>

namespace platform::detail {

inline constexpr struct {
    SDL_GameControllerButton button;
    int keyCode;
} ControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCode::ControllerA},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::ControllerB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::ControllerLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::ControllerRightShoulder},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::ControllerStart},
};

// 0 for a button the engine does not name.
inline int controllerKeyCode(int button) {
    for (const auto& entry : ControllerButtons)
        if (entry.button == button) return entry.keyCode;
    return 0;
}

// -1 for a key code that is no controller button.
inline int controllerButton(int keyCode) {
    for (const auto& entry : ControllerButtons)
        if (entry.keyCode == keyCode) return entry.button;
    return -1;
}

} // namespace platform::detail
