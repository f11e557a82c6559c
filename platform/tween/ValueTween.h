// A tween of one value (a float, a vector or a colour) read and written through a getter
// and a setter: from the value found when the tween starts (or a given one) to a target.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace platform {

namespace detail {
inline float tweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 tweenLerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 tweenLerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color tweenLerp(Color a, Color b, float t) {
    return Color::lerp(a, b, t);
}
} // namespace detail

template <class T> class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T to, float duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_to(to) {}

    // Starts from this value instead of the one read at the start.
    ValueTween& from(T value) {
        m_from = value;
        m_hasFrom = true;
        return *this;
    }
    T startValue() const { return m_from; }
    T endValue() const { return m_to; }

protected:
    void startup() override {
        if (!m_hasFrom && m_getter) m_from = m_getter();
    }
    void apply(float fraction) override {
        if (m_setter) m_setter(detail::tweenLerp(m_from, m_to, fraction));
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_from{};
    T m_to;
    bool m_hasFrom = false;
};

using FloatTween = ValueTween<float>;
using Vector3Tween = ValueTween<Vector3>;
using ColorTween = ValueTween<Color>;

} // namespace platform
