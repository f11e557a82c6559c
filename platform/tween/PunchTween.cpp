// The punch curve: a sine of vibrato full waves under a linearly shrinking envelope;
// the backward half-waves are scaled by the elasticity.
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace platform {

PunchTween::PunchTween(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                       float elasticity)
    : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_punch(punch),
      m_vibrato(std::max(1, vibrato)), m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    setEase(Ease::Linear);
}

Vector3 PunchTween::offsetAt(float fraction) const {
    if (fraction <= 0 || fraction >= 1) return {};
    const float wave = std::sin(2 * math::Pi * static_cast<float>(m_vibrato) * fraction);
    const float swing = wave >= 0 ? wave : wave * m_elasticity;
    return m_punch * (swing * (1 - fraction));
}

void PunchTween::startup() {
    if (m_getter) m_start = m_getter();
}

void PunchTween::apply(float fraction) {
    if (m_setter) m_setter(m_start + offsetAt(fraction));
}

} // namespace platform
