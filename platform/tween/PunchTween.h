// A punch: the value jumps towards start + punch and springs back to the start, swinging
// past it vibrato times with a shrinking reach, and ends exactly on the start value.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace platform {

class PunchTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // vibrato: how many oscillations (at least one); elasticity 0..1: how far each swing
    // back goes beyond the start, relative to the swing out (0 none, 1 as far).
    PunchTween(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato = 10,
               float elasticity = 1);

    // The offset from the start value at a fraction (0..1) of the punch.
    Vector3 offsetAt(float fraction) const;
    Vector3 startValue() const { return m_start; }

protected:
    void startup() override;
    void apply(float fraction) override;

private:
    Getter m_getter;
    Setter m_setter;
    Vector3 m_punch;
    int m_vibrato;
    float m_elasticity;
    Vector3 m_start{};
};

} // namespace platform
