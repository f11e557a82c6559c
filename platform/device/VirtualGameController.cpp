/*
 * Keeps one software joystick plugged into SDL for as long as the object lives and passes button
 * states to it. The constructor either finishes with the subsystem held, the device attached and
 * the joystick open, or leaves m_joystick null, and the destructor and setButton both go by that
 * pointer.
 */
#include "platform/device/VirtualGameController.h"

#include "platform/core/Log.h"
#include "platform/device/detail/ControllerButtons.h"

#include <SDL.h>
#include <string>

namespace platform {

VirtualGameController::VirtualGameController() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("VirtualGameController - no game controller support: ") + SDL_GetError());
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual game controller";
    m_deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (m_deviceIndex >= 0) m_joystick = SDL_JoystickOpen(m_deviceIndex);
    if (!m_joystick) {
        // Logged before the clean-up below, whose SDL calls could replace the error text.
        Log::warning(std::string("VirtualGameController - cannot attach: ") + SDL_GetError());
        if (m_deviceIndex >= 0) SDL_JoystickDetachVirtual(m_deviceIndex);
        m_deviceIndex = -1;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

VirtualGameController::~VirtualGameController() {
    if (!m_joystick) return;
    // Undoes the constructor in reverse; closing and detaching still need the subsystem running.
    SDL_JoystickClose(m_joystick);
    SDL_JoystickDetachVirtual(m_deviceIndex);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool VirtualGameController::setButton(int keyCode, bool down) {
    const int button = detail::controllerButton(keyCode);
    if (!m_joystick || button < 0) return false;
    return SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

} // namespace platform
