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

// Key codes follow the engine convention the game expects (Escape = 27).
namespace KeyCode {
constexpr int Escape = 27;
constexpr int Back = 27; // Android's back key arrives as Escape
constexpr int Space = 32;
constexpr int Return = 13;
} // namespace KeyCode

struct KeyEvent {
    int keyCode = 0;
    bool down = true;
};

} // namespace platform
