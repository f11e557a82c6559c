#include "platform/render/Curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

Curve::Curve(std::vector<Keyframe> keys) {
    setKeys(std::move(keys));
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times leave no slope to compute, so a single key with the first value remains. Ends
    // given in reverse also work: the slope keeps its sign and setKeys sorts the keys.
    if (t0 == t1) return Curve({{t0, v0, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve({{t0, v0, 0, 0}});
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::constant(float t0, float t1, float value) {
    return easeInOut(t0, value, t1, value);
}

void Curve::setKeys(std::vector<Keyframe> keys) {
    // A key at no finite time has no place on the curve (and would break the sort's order);
    // one with no finite value would make every evaluation near it NaN.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    m_keys = std::move(keys);
}

int Curve::addKey(Keyframe key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return -1;
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == key.time) return -1;
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

float Curve::evaluate(float time) const {
    if (m_keys.empty()) return 0;
    // NaN compares false with every key and would fall past the last one: read as the start.
    if (std::isnan(time)) return m_keys.front().value;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // k0.time <= time < k1.time, so the segment has a positive length.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace platform
