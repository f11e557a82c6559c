// Tweens of the user interface: fades and colours of graphics and canvas groups, slider values.
// Like every shortcut of platform/tween/Tweens.h, each is bound to what it animates.
#pragma once

#include "platform/tween/Tweens.h"

#include <memory>

namespace platform {

class CanvasGroup;
class Graphic;
class Slider;

// Alpha of a graphic's colour, or of a canvas group.
std::shared_ptr<FloatTween> tweenFade(Graphic& graphic, float toAlpha, float duration);
std::shared_ptr<FloatTween> tweenFade(CanvasGroup& group, float toAlpha, float duration);
std::shared_ptr<ColorTween> tweenColor(Graphic& graphic, Color to, float duration);
// Sets the value through setValue, so the slider's listeners hear every step.
std::shared_ptr<FloatTween> tweenValue(Slider& slider, float to, float duration);

} // namespace platform
