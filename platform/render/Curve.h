// An editor animation curve: keyframes with in and out tangents, evaluated piecewise as
// cubic Hermite segments (an infinite tangent makes a step), clamped before the first
// key and after the last.
#pragma once

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0; // slope leaving the key
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth S from (t0, v0) to (t1, v1).
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    static Curve constant(float t0, float t1, float value);

    // Keys are kept sorted by time; of keys with the same time only the first is kept. Keys
    // whose time or value is not finite are left out (addKey returns -1 for them).
    void setKeys(std::vector<Keyframe> keys);
    // Returns the new key's index, or -1 when a key already sits at that time.
    int addKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

    // 0 for a curve without keys; a NaN time reads as the first key's value.
    float evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

} // namespace platform
