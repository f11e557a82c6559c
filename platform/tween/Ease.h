// The standard Penner easing curves as pure functions of normalised time: every curve
// maps 0 to 0 and 1 to 1; elastic and back curves may leave [0, 1] in between.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace ease {

constexpr float DefaultBackOvershoot = 1.70158f;
constexpr float DefaultElasticAmplitude = 1.0f;
constexpr float DefaultElasticPeriod = 0.3f;

float linear(float t);
float inSine(float t);
float outSine(float t);
float inOutSine(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inCubic(float t);
float outCubic(float t);
float inOutCubic(float t);
float inQuart(float t);
float outQuart(float t);
float inOutQuart(float t);
float inQuint(float t);
float outQuint(float t);
float inOutQuint(float t);
float inExpo(float t);
float outExpo(float t);
float inOutExpo(float t);
float inCirc(float t);
float outCirc(float t);
float inOutCirc(float t);
// amplitude below 1 counts as 1; period 0 takes the curve's usual period (0.3, or 0.45 in-out).
float inElastic(float t, float amplitude = DefaultElasticAmplitude, float period = 0);
float outElastic(float t, float amplitude = DefaultElasticAmplitude, float period = 0);
float inOutElastic(float t, float amplitude = DefaultElasticAmplitude, float period = 0);
float inBack(float t, float overshoot = DefaultBackOvershoot);
float outBack(float t, float overshoot = DefaultBackOvershoot);
float inOutBack(float t, float overshoot = DefaultBackOvershoot);
float inBounce(float t);
float outBounce(float t);
float inOutBounce(float t);

// One entry point for every curve. parameter is the overshoot of the back curves or the
// amplitude of the elastic ones; a negative value takes that curve's default. Other
// curves ignore both parameters.
float evaluate(Ease ease, float t, float parameter = -1, float period = 0);

// "OutCubic" and the like, for authored data.
std::string_view name(Ease ease);
std::optional<Ease> fromName(std::string_view name);

} // namespace ease
} // namespace platform
