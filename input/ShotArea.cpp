/*
 * Tracks fingers on the pad as one gesture plus a list of held fingers. The first press fixes the
 * start, drags update the last position and the axis, and the last release clears the axis.
 * Gesture events fire for the first press and last release only, the finger events for every one.
 */
#include "input/ShotArea.h"

#include "platform/ui/UISystem.h"

namespace MobileJoyPad {

using platform::Vector2;

Vector2 ShotArea::toScreenFraction(Vector2 pixels) const {
    Vector2 screen = platform::UISystem::screenSize(engine());
    // A screen side of 0 gives the fraction 0 instead of a division by zero.
    return {screen.x > 0 ? pixels.x / screen.x : 0, screen.y > 0 ? pixels.y / screen.y : 0};
}

int ShotArea::fingersOnLeft() const {
    int n = 0;
    // A finger that went down at exactly 0.5 counts for neither half.
    for (const Finger& f : m_fingers)
        n += f.startX < 0.5f ? 1 : 0;
    return n;
}

int ShotArea::fingersOnRight() const {
    int n = 0;
    for (const Finger& f : m_fingers)
        n += f.startX > 0.5f ? 1 : 0;
    return n;
}

void ShotArea::onPointerDown(const platform::PointerEventData& eventData) {
    _touches += 1;
    // Recorded before any event is raised, so listeners that count fingers already see this one.
    m_fingers.push_back({eventData.pointerId, toScreenFraction(eventData.position).x});
    // Later fingers only count for the gesture: the first one's press owns it.
    if (_touches == 1) {
        _startPos = eventData.position;
        _startPosScreen = toScreenFraction(_startPos);
        onPress.raise();
        if (onOptimizedPress.hasListeners()) onOptimizedPress.raise();
    }
    if (onOptimizedFingerDown.hasListeners()) onOptimizedFingerDown.raise();
}

void ShotArea::onDrag(const platform::PointerEventData& eventData) {
    // Any finger's drag moves the last position, measured against the first finger's start.
    _lastPos = eventData.position;
    _lastPosScreen = toScreenFraction(_lastPos);
    // Start minus last, so the axis points against the drag: from (100, 200) to (130, 160) it is
    // (-30, 40).
    m_axis = _startPos - _lastPos;
    m_axisScreen = _startPosScreen - _lastPosScreen;
    onValueChange.raise(m_axis);
    onValueChangeScreen.raise(m_axisScreen);
}

void ShotArea::onPointerUp(const platform::PointerEventData& eventData) {
    for (auto it = m_fingers.begin(); it != m_fingers.end(); ++it)
        if (it->pointerId == eventData.pointerId) {
            m_fingers.erase(it);
            break;
        }
    _touches -= 1;
    // A release with no recorded touch (the count was reset at a resume) still ends the gesture.
    if (_touches < 0) _touches = 0;
    // The axis is cleared before the release is raised, so listeners read (0, 0) from it, while
    // the last position stays readable. The value-change events are not raised for this reset.
    if (_touches == 0) {
        _lastPos = eventData.position;
        _lastPosScreen = toScreenFraction(_lastPos);
        m_axis = {};
        m_axisScreen = {};
        onRelease.raise();
        if (onOptimizedRelease.hasListeners()) onOptimizedRelease.raise();
    }
    if (onOptimizedFingerUp.hasListeners()) onOptimizedFingerUp.raise();
}

void ShotArea::onApplicationPause(bool paused) {
    // Only the resume resets the count: a finger lifted while the application was paused may never
    // report its release, and would otherwise stay counted.
    if (paused) return;
    _touches = 0;
    m_fingers.clear();
}

void ShotArea::draw(platform::Display& display, const platform::RectSpace& space, float groupAlpha) {
    fillScreenRect(display, space.screenRect(), drawColor(groupAlpha));
}

} // namespace MobileJoyPad
