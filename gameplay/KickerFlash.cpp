/*
 * Runs two tweens on one sprite per kick: a colour fade that restarts each time and a scale punch
 * that is left to finish.
 */
#include "gameplay/KickerFlash.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace Game {

void KickerFlash::start() {
    // Taken here rather than in Flash(), where a fade under way would give a half-faded colour to
    // return to.
    if (platform::SpriteRenderer* look = m_look.get()) m_restColor = look->color();
}

void KickerFlash::onCollisionEnter2D(const platform::Collision2D&) {
    Flash();
}

void KickerFlash::Flash() {
    platform::SpriteRenderer* look = m_look.get();
    if (!look) return;
    ++m_flashes;
    // A kick during the last one's fade starts the fade again from the flash.
    if (m_fade) m_fade->kill();
    look->setColor(m_flashColor);
    auto fade = platform::tweenColor(
        engine(), [look] { return look->color(); }, [look](platform::Color c) { look->setColor(c); },
        m_restColor, m_fadeSeconds);
    fade->setEase(platform::Ease::OutCubic).setTarget(look->sceneObject());
    m_fade = std::move(fade);
    // A second punch on top of one still playing would start from a scale already displaced.
    if (!m_punchTween || !m_punchTween->isPlaying())
        m_punchTween = platform::punchScale(look->transform(), m_punch.punch, m_punch.duration,
                                            m_punch.vibrato, m_punch.elasticity);
}

} // namespace Game
