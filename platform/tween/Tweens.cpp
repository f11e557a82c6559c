// The shortcuts capture raw pointers to what they animate; the target binding kills the
// tween before the first step after that object is gone, so the pointers are never used
// past its life.
#include "platform/tween/Tweens.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

namespace {
// Adds a copy of the pointer to the engine's tween system and gives the other back, so the system
// and the caller share ownership. TweenSystem::of creates the system when the engine has none, so
// the first tween made can also be what installs it. The concrete type T is kept, which lets
// callers chain calls such as from on the result.
template <class T> std::shared_ptr<T> registered(std::shared_ptr<T> tween, Engine& engine) {
    TweenSystem::of(engine).add(tween);
    return tween;
}

Engine& engineOf(SceneObject& object) {
    return object.engine();
}
Engine& engineOf(Component& component) {
    return component.engine();
}

// Sets the target before registering, so the system never holds one of these tweens without the
// object whose end must kill it. The engine comes from the target, through the matching engineOf
// overload.
template <class T, class Target> std::shared_ptr<T> bound(std::shared_ptr<T> tween, Target& target) {
    tween->setTarget(target);
    return registered(std::move(tween), engineOf(target));
}

// A value of owner read and written through two plain functions, bound to target.
template <class T, class Owner, class Target, class Get, class Set>
std::shared_ptr<ValueTween<T>> boundValue(Owner* owner, Target& target, T to, float duration, Get get,
                                          Set set) {
    // Both lambdas copy the owner pointer and the plain functions, since they run in later frames,
    // long after this call has returned.
    auto tween = std::make_shared<ValueTween<T>>([owner, get] { return get(*owner); },
                                                 [owner, set](T v) { set(*owner, v); }, to, duration);
    return bound(std::move(tween), target);
}
} // namespace

// No target is set here, so nothing ends the tween when whatever the getter and setter capture
// goes away; the caller must kill it or bind it first. The start value is read at startup, not
// now, unless from gave one. Going from 2 to 6, a fraction of 0.25 writes 2 + (6 - 2) * 0.25 = 3.
std::shared_ptr<FloatTween> tweenFloat(Engine& engine, FloatTween::Getter getter, FloatTween::Setter setter,
                                       float to, float duration) {
    return registered(std::make_shared<FloatTween>(std::move(getter), std::move(setter), to, duration),
                      engine);
}

std::shared_ptr<Vector3Tween> tweenVector3(Engine& engine, Vector3Tween::Getter getter,
                                           Vector3Tween::Setter setter, Vector3 to, float duration) {
    return registered(std::make_shared<Vector3Tween>(std::move(getter), std::move(setter), to, duration),
                      engine);
}

std::shared_ptr<ColorTween> tweenColor(Engine& engine, ColorTween::Getter getter, ColorTween::Setter setter,
                                       Color to, float duration) {
    return registered(std::make_shared<ColorTween>(std::move(getter), std::move(setter), to, duration),
                      engine);
}

std::shared_ptr<PunchTween> punchVector3(Engine& engine, PunchTween::Getter getter, PunchTween::Setter setter,
                                         Vector3 punch, float duration, int vibrato, float elasticity) {
    return registered(std::make_shared<PunchTween>(std::move(getter), std::move(setter), punch, duration,
                                                   vibrato, elasticity),
                      engine);
}

// Registered while still empty and without a target; the caller fills it afterwards. Tweens made
// by the functions here are already registered on their own, and the system lets go of them once
// they are placed in a sequence.
std::shared_ptr<Sequence> sequence(Engine& engine) {
    return registered(std::make_shared<Sequence>(), engine);
}

// The value belongs to the transform but the binding is to its scene object, so killTweens must be
// given that scene object to reach this tween.
std::shared_ptr<Vector3Tween> tweenLocalScale(Transform& transform, Vector3 to, float duration) {
    return boundValue(
        &transform, transform.sceneObject(), to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.setLocalScale(v); });
}

// Uses one factor for all three axes, z included: 0.85 becomes (0.85, 0.85, 0.85).
std::shared_ptr<Vector3Tween> tweenLocalScale(Transform& transform, float to, float duration) {
    return tweenLocalScale(transform, Vector3{to, to, to}, duration);
}

std::shared_ptr<Vector3Tween> tweenLocalPosition(Transform& transform, Vector3 to, float duration) {
    return boundValue(
        &transform, transform.sceneObject(), to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.setLocalPosition(v); });
}

// Gives the header's tweenComponentValue template a way to reach bound, which is private to this
// source file. The pointer is copied, so the caller's own stays valid.
void startBound(const std::shared_ptr<Tween>& tween, Component& target) {
    bound(tween, target);
}

// Built by hand because boundValue only makes ValueTween objects, while a punch also needs vibrato
// and elasticity. The binding is again to the scene object.
std::shared_ptr<PunchTween> punchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                       float elasticity) {
    Transform* t = &transform;
    auto tween =
        std::make_shared<PunchTween>([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); },
                                     punch, duration, vibrato, elasticity);
    return bound(std::move(tween), t->sceneObject());
}

std::shared_ptr<PunchTween> punchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                          float elasticity) {
    Transform* t = &transform;
    auto tween = std::make_shared<PunchTween>([t] { return t->localPosition(); },
                                              [t](Vector3 v) { t->setLocalPosition(v); }, punch, duration,
                                              vibrato, elasticity);
    return bound(std::move(tween), t->sceneObject());
}

namespace {
template <class Target> int killBound(Target& target, bool complete) {
    // Looks the system up instead of calling TweenSystem::of, so killing never installs one; with
    // no system there can be no registered tween and the count is 0. The template keyword is
    // required because the expression depends on Target.
    auto* system = engineOf(target).template system<TweenSystem>();
    return system ? system->kill(target, complete) : 0;
}
} // namespace

int killTweens(SceneObject& target, bool complete) {
    return killBound(target, complete);
}
// Meant for tweens bound to the component itself, as startBound does; the scale and position
// shortcuts are bound to the scene object instead.
int killTweens(Component& target, bool complete) {
    return killBound(target, complete);
}

} // namespace platform
