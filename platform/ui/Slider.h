// A value between a minimum and a maximum shown by a fill rectangle (and an optional
// handle) that the slider lays out; while interactable, a press or drag sets the value.
#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    // Raised with the new value whenever setValue changes it.
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float normalized) { setValue(math::lerp(m_minValue, m_maxValue, normalized)); }

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // Clamps the value into the new range (notifying when that changes it).
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool whole);
    Direction direction() const { return m_direction; }
    void setDirection(Direction direction);

    // The fill is stretched from the start to the value along the slider's axis.
    RectTransform* fillRect() const { return m_fillRect.get(); }
    void setFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void setHandleRect(RectTransform* handle);

    void onPointerDown(const PointerEventData& eventData) override;
    void onDrag(const PointerEventData& eventData) override;

protected:
    void onEnable() override { updateVisuals(); }

private:
    float clampValue(float value) const;
    void set(float value, bool notify);
    void updateVisuals();
    void setFromPointer(Vector2 screen);
    bool horizontal() const {
        return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    }

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

} // namespace platform
