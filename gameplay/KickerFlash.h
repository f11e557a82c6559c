// Makes the kicker pad's kick seen: at every contact its look flashes to the flash colour
// and fades back, and gives a short punch of its scale. The look is a child without a
// collider, so the punch never moves what the ball bounces off.
#pragma once

#include "gameplay/PunchScaleSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace Game {

class KickerFlash : public platform::Component {
public:
    platform::Ref<platform::SpriteRenderer> m_look;
    platform::Color m_flashColor{1, 1, 0.85f, 1};
    float m_fadeSeconds = 0.35f;
    PunchScaleSettings m_punch{{0.12f, 0.6f, 0}, 0.3f, 6, 0.5f};

    void Flash();
    // Flashes counted since creation (the kicker fired).
    int flashes() const { return m_flashes; }

    void onCollisionEnter2D(const platform::Collision2D& collision) override;

protected:
    void start() override;

private:
    platform::Color m_restColor = platform::Color::white();
    std::shared_ptr<platform::Tween> m_fade, m_punchTween;
    int m_flashes = 0;
};

} // namespace Game
