/*
 * Each shortcut hands tweenComponentValue a component, a target, a duration and a pair of small
 * functions, one reading the current value and one writing a new one, and returns the tween it
 * gets back. The functions capture nothing and receive the component as an argument, so they hold
 * no reference of their own to it.
 */
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace platform {

std::shared_ptr<FloatTween> tweenFade(Graphic& graphic, float toAlpha, float duration) {
    return tweenComponentValue(
        graphic, toAlpha, duration, [](Graphic& g) { return g.alpha(); },
        [](Graphic& g, float a) { g.setAlpha(a); });
}

std::shared_ptr<FloatTween> tweenFade(CanvasGroup& group, float toAlpha, float duration) {
    return tweenComponentValue(
        group, toAlpha, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.setAlpha(a); });
}

std::shared_ptr<ColorTween> tweenColor(Graphic& graphic, Color to, float duration) {
    return tweenComponentValue(
        graphic, to, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color c) { g.setColor(c); });
}

std::shared_ptr<FloatTween> tweenValue(Slider& slider, float to, float duration) {
    return tweenComponentValue(
        slider, to, duration, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.setValue(v); });
}

} // namespace platform
