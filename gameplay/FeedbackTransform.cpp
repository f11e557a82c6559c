/*
 * The last tween is kept so that a new punch starts only after it stops, not from a scale still in
 * motion.
 */
#include "gameplay/FeedbackTransform.h"

#include "platform/tween/Tweens.h"

namespace Game {

void FeedbackTransform::PunchScale() {
    if (sequence && sequence->isPlaying()) return;
    sequence = platform::punchScale(transform(), m_punchScale.punch, m_punchScale.duration,
                                    m_punchScale.vibrato, m_punchScale.elasticity);
}

} // namespace Game
