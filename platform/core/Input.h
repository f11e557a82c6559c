// Input events as the frame loop hands them out: pointers (mouse or touch) in pixels
// from the bottom-left corner of the screen, and keys by their key code.
#pragma once

#include "platform/core/Math.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0; // -1 for the mouse, the finger index for touches
    PointerPhase phase = PointerPhase::Down;
    Vector2 position; // pixels, origin at the bottom-left corner
};

// Key codes follow the engine convention the game expects (Escape = 27, letters as their
// lower-case character, the arrows and a game controller's buttons above 255).
namespace KeyCode {
constexpr int Escape = 27;
constexpr int Back = 27; // Android's back key arrives as Escape
constexpr int Space = 32;
constexpr int Return = 13;
constexpr int KeypadEnter = 271;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int M = 'm';
constexpr int P = 'p';
constexpr int Z = 'z';
// A game controller's buttons, by their place on the standard layout (SDL's game controller
// mapping), whatever the device calls them.
constexpr int ControllerA = 330;             // the bottom face button
constexpr int ControllerB = 331;             // the right face button
constexpr int ControllerLeftShoulder = 334;  // the left bumper
constexpr int ControllerRightShoulder = 335; // the right bumper
constexpr int ControllerStart = 337;
} // namespace KeyCode

struct KeyEvent {
    int keyCode = 0;
    bool down = true;
};

} // namespace platform
