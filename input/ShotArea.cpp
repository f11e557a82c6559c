#include "input/ShotArea.h"

#include "platform/ui/UISystem.h"

namespace MobileJoyPad {

using platform::Vector2;

Vector2 ShotArea::toScreenFraction(Vector2 pixels) const {
    Vector2 screen = platform::UISystem::screenSize(engine());
    return {screen.x > 0 ? pixels.x / screen.x : 0, screen.y > 0 ? pixels.y / screen.y : 0};
}

void ShotArea::onPointerDown(const platform::PointerEventData& eventData) {
    _touches += 1;
    // Later fingers only count: the first one's press owns the gesture.
    if (_touches > 1) return;
    _startPos = eventData.position;
    _startPosScreen = toScreenFraction(_startPos);
    onPress.raise();
    if (onOptimizedPress.hasListeners()) onOptimizedPress.raise();
}

void ShotArea::onDrag(const platform::PointerEventData& eventData) {
    // Any finger's drag moves the last position, measured against the first finger's start.
    _lastPos = eventData.position;
    _lastPosScreen = toScreenFraction(_lastPos);
    m_axis = _startPos - _lastPos;
    m_axisScreen = _startPosScreen - _lastPosScreen;
    onValueChange.raise(m_axis);
    onValueChangeScreen.raise(m_axisScreen);
}

void ShotArea::onPointerUp(const platform::PointerEventData& eventData) {
    _touches -= 1;
    // A release with no recorded touch (the count was reset at a resume) still ends the gesture.
    if (_touches < 0)
        _touches = 0;
    else if (_touches > 0)
        return;
    _lastPos = eventData.position;
    _lastPosScreen = toScreenFraction(_lastPos);
    m_axis = {};
    m_axisScreen = {};
    onRelease.raise();
    if (onOptimizedRelease.hasListeners()) onOptimizedRelease.raise();
}

void ShotArea::onApplicationPause(bool paused) {
    if (!paused) _touches = 0;
}

void ShotArea::draw(platform::Display& display, const platform::RectSpace& space, float groupAlpha) {
    fillScreenRect(display, space.screenRect(), drawColor(groupAlpha));
}

} // namespace MobileJoyPad
