// Robert Penner's easing equations, written over normalised time t in [0, 1].
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace platform::ease {

namespace {
constexpr float Pi = 3.14159265358979323846f;
// One full turn in radians. The elastic curves multiply time by TwoPi / period, so a single wave
// lasts exactly one period.
constexpr float TwoPi = 2 * Pi;
} // namespace

float linear(float t) {
    return t;
}

float inSine(float t) {
    // Pi is rounded, so the cosine at the end need not come out as an exact 0. Returning 1
    // outright makes the end exact and also holds the curve there for t beyond 1.
    return t >= 1 ? 1 : 1 - std::cos(t * Pi / 2);
}
float outSine(float t) {
    return t >= 1 ? 1 : std::sin(t * Pi / 2);
}
float inOutSine(float t) {
    return t >= 1 ? 1 : -0.5f * (std::cos(Pi * t) - 1);
}

float inQuad(float t) {
    return t * t;
}
float outQuad(float t) {
    return -t * (t - 2);
}
float inOutQuad(float t) {
    // The first half is inQuad at double speed and half height: 2 * t * t equals 0.5 * (2t)^2,
    // which reaches 0.5 at the middle.
    if (t < 0.5f) return 2 * t * t;
    // Moves the second half onto 0..1 for the outQuad shape. For t = 0.75 this gives 0.5, and the
    // next line returns -0.5 * (-0.75 - 1) = 0.875.
    t = 2 * t - 1;
    return -0.5f * (t * (t - 2) - 1);
}

float inCubic(float t) {
    return t * t * t;
}
float outCubic(float t) {
    t -= 1;
    return t * t * t + 1;
}
float inOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    // Here t runs from -1 to 0, so the cube climbs from -1 to 0 and the result from 0.5 to 1. For
    // t = 0.75 it is -0.5, giving 0.5 * (-0.125 + 2) = 0.9375.
    t = 2 * t - 2;
    return 0.5f * (t * t * t + 2);
}

float inQuart(float t) {
    return t * t * t * t;
}
float outQuart(float t) {
    t -= 1;
    // An even power loses the sign of the shifted t, so it has to be subtracted from 1. The odd
    // powers in outCubic and outQuint stay negative and are simply added to 1.
    return -(t * t * t * t - 1);
}
float inOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    t = 2 * t - 2;
    return -0.5f * (t * t * t * t - 2);
}

float inQuint(float t) {
    return t * t * t * t * t;
}
float outQuint(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float inOutQuint(float t) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    t = 2 * t - 2;
    return 0.5f * (t * t * t * t * t + 2);
}

// The exponential curves never reach their ends on their own: pin them.
float inExpo(float t) {
    // Without the lower pin the curve would start at 2^-10, about 0.001, and the value would
    // visibly or measurably jump off its start.
    return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1)));
}
float outExpo(float t) {
    return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::pow(2.0f, -10 * t));
}
float inOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves meet at the middle: this one approaches 0.5 * 2^0 = 0.5, and the line below
    // starts at 1 - 0.5 * 2^0 = 0.5.
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
    return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
}

float inCirc(float t) {
    // The max keeps the root's argument from going negative when t lies outside [0, 1], which
    // would give NaN. For t = 1.1 the root becomes 0 and the result stays 1.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float outCirc(float t) {
    t -= 1;
    return std::sqrt(std::max(0.0f, 1 - t * t));
}
float inOutCirc(float t) {
    if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
    t = 2 * t - 2;
    return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
}

namespace {
// The phase shift that makes an elastic curve of this amplitude start at its rest value.
std::pair<float, float> elasticShape(float amplitude, float period) {
    float shift;
    // Below 1 the arcsine of 1 / amplitude does not exist, so the amplitude is raised to 1. There
    // asin(1) is a quarter turn, hence period / 4, or 0.075 for a period of 0.3.
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        // A larger amplitude needs a smaller shift: amplitude 2 gives asin(0.5), a twelfth of a
        // turn, so period / 12. The sine at -shift is then -1 / amplitude, whatever the amplitude.
        shift = period / TwoPi * std::asin(1 / amplitude);
    }
    return {amplitude, shift};
}
} // namespace

float inElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Must come before elasticShape and the sine, since the shift depends on the period and the
    // sine divides by it.
    if (period <= 0) period = DefaultElasticPeriod;
    auto [a, s] = elasticShape(amplitude, period);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * TwoPi / period));
}

float outElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = DefaultElasticPeriod;
    auto [a, s] = elasticShape(amplitude, period);
    // At t = 0 the sine is -1 / a, so a cancels and the sum is -1 + 1 = 0. The decay has only
    // shrunk to 2^-10 at t = 1, which is why the end is pinned above.
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * TwoPi / period) + 1;
}

float inOutElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = DefaultElasticPeriod * 1.5f;
    auto [a, s] = elasticShape(amplitude, period);
    // Time now runs from -1 to 1 with the growing wave before 0 and the decaying one after it. At
    // 0 both branches give 0.5, so they join without a step.
    t = 2 * t - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * TwoPi / period));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * TwoPi / period) * 0.5f + 1;
}

float inBack(float t, float s) {
    // Negative while t is below s / (s + 1), about 0.63 for the default, which makes the pull back
    // before the start. At t = 0.5 it gives about -0.088. With s = 0 it is plain inCubic.
    return t * t * ((s + 1) * t - s);
}
float outBack(float t, float s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float inOutBack(float t, float s) {
    // Each half is drawn at half height, so the overshoot is enlarged to make up for it. The
    // default 1.70158 becomes about 2.595, whose dip of about 0.2 is halved to 0.1, the same depth
    // as inBack.
    s *= 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float outBounce(float t) {
    if (t >= 1) return 1;
    // The bounce is four parabolas of equal steepness. As 7.5625 is 2.75 squared, this one is
    // (2.75 * t)^2 and hits 1 at t = 1 / 2.75.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Centres the next parabola on its lowest point. At its edges t is 0.5 / 2.75 away, adding
        // 0.25 to 0.75, so it touches 1 on both sides. The later arcs do the same with 0.0625 and
        // 0.015625.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float inBounce(float t) {
    // Plays outBounce backwards in time and upside down, so its exact 1 at the end becomes an
    // exact 0 here at the start.
    return 1 - outBounce(1 - t);
}
float inOutBounce(float t) {
    if (t < 0.5f) return inBounce(t * 2) * 0.5f;
    return outBounce(t * 2 - 1) * 0.5f + 0.5f;
}

float evaluate(Ease ease, float t, float parameter, float period) {
    // One parameter serves two families, so both readings are prepared here. Only negative values
    // select the default: 0 is a real overshoot, while elasticShape raises a 0 amplitude to 1.
    const float back = parameter < 0 ? DefaultBackOvershoot : parameter;
    const float amplitude = parameter < 0 ? DefaultElasticAmplitude : parameter;
    switch (ease) {
    case Ease::Linear:
        return linear(t);
    case Ease::InSine:
        return inSine(t);
    case Ease::OutSine:
        return outSine(t);
    case Ease::InOutSine:
        return inOutSine(t);
    case Ease::InQuad:
        return inQuad(t);
    case Ease::OutQuad:
        return outQuad(t);
    case Ease::InOutQuad:
        return inOutQuad(t);
    case Ease::InCubic:
        return inCubic(t);
    case Ease::OutCubic:
        return outCubic(t);
    case Ease::InOutCubic:
        return inOutCubic(t);
    case Ease::InQuart:
        return inQuart(t);
    case Ease::OutQuart:
        return outQuart(t);
    case Ease::InOutQuart:
        return inOutQuart(t);
    case Ease::InQuint:
        return inQuint(t);
    case Ease::OutQuint:
        return outQuint(t);
    case Ease::InOutQuint:
        return inOutQuint(t);
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outExpo(t);
    case Ease::InOutExpo:
        return inOutExpo(t);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return outCirc(t);
    case Ease::InOutCirc:
        return inOutCirc(t);
    case Ease::InElastic:
        return inElastic(t, amplitude, period);
    case Ease::OutElastic:
        return outElastic(t, amplitude, period);
    case Ease::InOutElastic:
        return inOutElastic(t, amplitude, period);
    case Ease::InBack:
        return inBack(t, back);
    case Ease::OutBack:
        return outBack(t, back);
    case Ease::InOutBack:
        return inOutBack(t, back);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOutBounce(t);
    }
    // Reached only by a value that is no enumerator. Leaving out a default label lets compilers
    // warn when a new curve has no case.
    return t;
}

namespace {
// Shared by name and fromName, so a new curve needs an entry here and a larger count. Too many
// entries fail to compile; too few leave zeroed ones at the end.
constexpr std::array<std::pair<Ease, std::string_view>, 31> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};
} // namespace

// The returned view points into a string literal and stays valid for the whole run.
std::string_view name(Ease ease) {
    for (auto& [e, n] : Names)
        if (e == ease) return n;
    return "Linear";
}

std::optional<Ease> fromName(std::string_view text) {
    // The match is exact and case-sensitive: "OutCubic" is found, "outcubic" gives nullopt.
    for (auto& [e, n] : Names)
        if (n == text) return e;
    return std::nullopt;
}

} // namespace platform::ease
