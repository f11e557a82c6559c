/*
 * Queues a press or lift at a fixed spot in one half, with a pointer id per half so both can be
 * down together.
 */
#include "content/autoplay/FlipperTouch.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace content {

void touchFlipperHalf(platform::Engine& engine, bool left, bool down) {
    const platform::Vector2 screen = engine.screenSize();
    platform::PointerEvent e;
    e.pointerId = left ? 0 : 1;
    e.phase = down ? platform::PointerPhase::Down : platform::PointerPhase::Up;
    // On 1080 x 1920 the left finger lands at (270, 576).
    e.position = {screen.x * (left ? 0.25f : 0.75f), screen.y * 0.3f};
    engine.queuePointer(e);
}

} // namespace content
