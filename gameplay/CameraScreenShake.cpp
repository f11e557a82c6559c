#include "gameplay/CameraScreenShake.h"

#include "platform/render/CameraTweens.h"

namespace Game {

void CameraScreenShake::ScreenZoom() {
    if (m_sequence && m_sequence->isPlaying()) return;
    platform::Camera* camera = m_camera.get();
    if (!camera) return;
    // The finished kick rests at its start; it would stay in the tween system for good.
    if (m_sequence) m_sequence->kill();
    auto zoom = platform::tweenFieldOfView(*camera, m_targetFov, m_duration);
    std::weak_ptr<platform::Tween> self = zoom;
    zoom->setEase(m_ease).setAutoKill(false).onComplete([self] {
        if (auto tween = self.lock()) tween->playBackwards();
    });
    zoom->playForward();
    m_sequence = std::move(zoom);
}

} // namespace Game
