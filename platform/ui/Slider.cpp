/*
 * Values set from code and changes of range or rounding go through set, which limits the value,
 * moves the fill and handle by their anchors, and then notifies. A press or drag is turned into a
 * fraction along the track, mirrored for reversed directions just as updateVisuals mirrors the
 * display.
 */
#include "platform/ui/Slider.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace platform {

float Slider::clampValue(float value) const {
    // std::clamp needs its limits in order, and the range may run downwards, such as from 10 to 0.
    float v = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
    set(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}

void Slider::set(float value, bool notify) {
    float v = clampValue(value);
    // The limited value is compared, so setting 12 on a 0 to 10 slider already at 10 raises
    // nothing.
    bool changed = v != m_value;
    m_value = v;
    // The visuals move before the event, so listeners find the fill and handle up to date.
    updateVisuals();
    if (changed && notify) onValueChanged.raise(v);
}

float Slider::normalizedValue() const {
    // A range of zero length has no fraction to work out, so it counts as 0.
    if (m_minValue == m_maxValue) return 0;
    return math::clamp01(math::inverseLerp(m_minValue, m_maxValue, m_value));
}

// The current value is applied again: at 8, narrowing 0 to 10 down to 0 to 5 moves it to 5 and
// notifies.
void Slider::setRange(float minValue, float maxValue) {
    m_minValue = minValue;
    m_maxValue = maxValue;
    set(m_value, true);
}

void Slider::setWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    set(m_value, true);
}

void Slider::setDirection(Direction direction) {
    m_direction = direction;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* fill) {
    m_fillRect = fill;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    m_handleRect = handle;
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    // Replaces only the coordinate along the slider, keeping the anchors across it as they were
    // laid out.
    auto setAxis = [this](Vector2 v, float value) {
        if (horizontal())
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = m_fillRect.get()) {
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->setAnchorMin(setAxis(fill->anchorMin(), reversed() ? 1 - n : 0));
        fill->setAnchorMax(setAxis(fill->anchorMax(), reversed() ? 1 : n));
    }
    if (RectTransform* handle = m_handleRect.get()) {
        float at = reversed() ? 1 - n : n;
        handle->setAnchorMin(setAxis(handle->anchorMin(), at));
        handle->setAnchorMax(setAxis(handle->anchorMax(), at));
    }
}

void Slider::setFromPointer(Vector2 screen) {
    // The track is the fill's parent (the fill area), or the slider itself.
    const SceneObject* track = &sceneObject();
    // The fill's own rectangle changes with the value, so it cannot serve as the measure.
    if (RectTransform* fill = m_fillRect.get(); fill && fill->transform().parent())
        track = &fill->transform().parent()->sceneObject();
    Rect r = RectTransform::resolve(*track).screenRect();
    float t = horizontal() ? math::inverseLerp(r.x, r.x + r.width, screen.x)
                           : math::inverseLerp(r.y, r.y + r.height, screen.y);
    // A pointer past either end holds the value there. On a track from 100 to 300, a pointer at
    // 150 gives 0.25, or 0.75 when reversed.
    t = math::clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(const PointerEventData& eventData) {
    Selectable::onPointerDown(eventData);
    if (isActiveAndEnabled() && isInteractable()) setFromPointer(eventData.position);
}

void Slider::onDrag(const PointerEventData& eventData) {
    // Checked on each move, so a slider disabled in mid-drag stops following the pointer.
    if (isActiveAndEnabled() && isInteractable()) setFromPointer(eventData.position);
}

} // namespace platform
