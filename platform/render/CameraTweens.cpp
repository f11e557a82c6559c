/*
 * Zooms a camera over time by giving tweenComponentValue a getter and a setter for its
 * fieldOfView.
 */
#include "platform/render/CameraTweens.h"

#include "platform/render/Camera.h"

namespace platform {

std::shared_ptr<FloatTween> tweenFieldOfView(Camera& camera, float to, float duration) {
    return tweenComponentValue(
        camera, to, duration, [](Camera& c) { return c.fieldOfView; },
        [](Camera& c, float f) { c.fieldOfView = f; });
}

} // namespace platform
