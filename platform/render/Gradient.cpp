#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Index of the key whose stretch holds t, and the blend towards the next key.
template <class Key>
std::pair<size_t, float> locate(const std::vector<Key>& keys, float t, GradientMode mode) {
    if (t <= keys.front().time) return {0, 0};
    if (t >= keys.back().time) return {keys.size() - 1, 0};
    // keys[i].time <= t < keys[i + 1].time
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    if (mode == GradientMode::Fixed) return {t == keys[i].time ? i : i + 1, 0};
    float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (t - keys[i].time) / span : 0};
}

template <class Key> void sortKeys(std::vector<Key>& keys) {
    for (Key& k : keys)
        k.time = std::isnan(k.time) ? 0.0f : math::clamp01(k.time); // NaN would break the sort
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
} // namespace

Gradient::Gradient() : Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode m)
    : mode(m) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
    sortKeys(m_colorKeys);
    sortKeys(m_alphaKeys);
}

Color Gradient::evaluate(float t) const {
    // NaN compares false with every key time and would fall past the last key: read as 0.
    t = std::isnan(t) ? 0.0f : math::clamp01(t);
    Color out = Color::white();
    if (!m_colorKeys.empty()) {
        auto [i, f] = locate(m_colorKeys, t, mode);
        out = f > 0 ? Color::lerp(m_colorKeys[i].color, m_colorKeys[i + 1].color, f) : m_colorKeys[i].color;
    }
    out.a = 1;
    if (!m_alphaKeys.empty()) {
        auto [i, f] = locate(m_alphaKeys, t, mode);
        out.a = f > 0 ? math::lerp(m_alphaKeys[i].alpha, m_alphaKeys[i + 1].alpha, f) : m_alphaKeys[i].alpha;
    }
    return out;
}

} // namespace platform
