// A camera's tween: its field of view (a zoom), bound to the camera like every shortcut of
// platform/tween/Tweens.h.
#pragma once

#include "platform/tween/Tweens.h"

#include <memory>

namespace platform {

class Camera;

std::shared_ptr<FloatTween> tweenFieldOfView(Camera& camera, float to, float duration);

} // namespace platform
