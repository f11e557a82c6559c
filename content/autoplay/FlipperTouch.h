// How the flipper bots touch the screen: one finger per half, pressed where a thumb rests,
// through the frame loop's pointer events like a real touch.
#pragma once

namespace platform {
class Engine;
}

namespace content {

// Puts the finger of that half down or lifts it.
void touchFlipperHalf(platform::Engine& engine, bool left, bool down);

} // namespace content
