// Making tweens: of any value through a getter and a setter, and the shortcuts the game
// uses (scale, position, punches, sequences; the user interface's fades, colours and slider
// values are in platform/ui/UITweens.h, a camera's field of view in
// platform/render/CameraTweens.h). Each starts playing on the next frame of the engine's
// TweenSystem; the shortcuts bind the tween to the object they animate, so it dies with that
// object.
//
//   auto t = platform::tweenLocalScale(transform(), 0.85f, 0.1f);
//   t->setEase(platform::Ease::OutCubic).onComplete([] { ... });
//   co_await t->waitForCompletion();
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTween.h"

#include <memory>

namespace platform {

class Component;
class Engine;
class SceneObject;
class Transform;

// --- any value (registered with the given engine) --------------------------------------
std::shared_ptr<FloatTween> tweenFloat(Engine& engine, FloatTween::Getter getter, FloatTween::Setter setter,
                                       float to, float duration);
std::shared_ptr<Vector3Tween> tweenVector3(Engine& engine, Vector3Tween::Getter getter,
                                           Vector3Tween::Setter setter, Vector3 to, float duration);
std::shared_ptr<ColorTween> tweenColor(Engine& engine, ColorTween::Getter getter, ColorTween::Setter setter,
                                       Color to, float duration);
std::shared_ptr<PunchTween> punchVector3(Engine& engine, PunchTween::Getter getter, PunchTween::Setter setter,
                                         Vector3 punch, float duration, int vibrato = 10,
                                         float elasticity = 1);
std::shared_ptr<Sequence> sequence(Engine& engine);

// --- bound to the object they animate ---------------------------------------------------
std::shared_ptr<Vector3Tween> tweenLocalScale(Transform& transform, Vector3 to, float duration);
std::shared_ptr<Vector3Tween> tweenLocalScale(Transform& transform, float to, float duration);
std::shared_ptr<Vector3Tween> tweenLocalPosition(Transform& transform, Vector3 to, float duration);
std::shared_ptr<PunchTween> punchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                       float elasticity = 1);
std::shared_ptr<PunchTween> punchPosition(Transform& transform, Vector3 punch, float duration,
                                          int vibrato = 10, float elasticity = 1);

// Starts a tween bound to the component it animates, on that component's engine.
void startBound(const std::shared_ptr<Tween>& tween, Component& target);
// A value of a component read and written through two plain functions, bound to it: how the
// folders above make their shortcuts.
template <class T, class C, class Get, class Set>
std::shared_ptr<ValueTween<T>> tweenComponentValue(C& component, T to, float duration, Get get, Set set) {
    auto tween = std::make_shared<ValueTween<T>>([&component, get] { return get(component); },
                                                 [&component, set](T v) { set(component, v); }, to, duration);
    startBound(tween, component);
    return tween;
}

// Kills the tweens bound to target (completing them first when asked); returns how many.
int killTweens(SceneObject& target, bool complete = false);
int killTweens(Component& target, bool complete = false);

} // namespace platform
