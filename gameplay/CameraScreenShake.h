// A camera kick: the camera's field of view moves to a target and back, once per call;
// a call while the kick runs is ignored.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace Game {

class CameraScreenShake : public platform::Component {
public:
    platform::Ref<platform::Camera> m_camera;
    float m_targetFov = 50;  // degrees
    float m_duration = 0.2f; // seconds, each way
    platform::Ease m_ease = platform::Ease::OutQuad;
    // The last kick, kept after it ends (until the next one replaces it).
    std::shared_ptr<platform::Tween> m_sequence;

    void ScreenZoom();
};

} // namespace Game
