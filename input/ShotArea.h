// The drag pad: an invisible user-interface element over the play field that counts the
// fingers on it, remembers where the first one went down and where the pointer last was
// (in pixels and as fractions of the screen), and reports press, drag and release.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

#include <vector>

namespace MobileJoyPad {

class ShotArea : public platform::Graphic,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler,
                 public platform::IDragHandler {
public:
    // Raised with a drag vector.
    class MoveEvent : public platform::Event<platform::Vector2> {};

    ShotArea() : Graphic(platform::Color::clear()) {}

    // For scene wiring.
    platform::Event<> onPress;
    platform::Event<> onRelease;
    // For code listeners (the flipper signals go through these).
    platform::Event<> onOptimizedPress;
    platform::Event<> onOptimizedRelease;
    // Every finger's own press and release, the first and last included: each thumb holds
    // the flipper of the half it went down on.
    platform::Event<> onOptimizedFingerDown;
    platform::Event<> onOptimizedFingerUp;
    MoveEvent onValueChange;       // the drag vector in pixels
    MoveEvent onValueChangeScreen; // the drag vector in screen fractions

    // From the pointer back towards where the press began, in pixels / screen fractions;
    // (0, 0) until a drag and again after the release.
    platform::Vector2 axis() const { return m_axis; }
    platform::Vector2 axisScreen() const { return m_axisScreen; }

    bool Touching() const { return _touches > 0; }
    bool Moved() const { return m_axis.sqrMagnitude() >= 1e-10f; }
    platform::Vector2 StartPos() const { return _startPos; }
    platform::Vector2 LastPos() const { return _lastPos; }
    platform::Vector2 StartPosScreen() const { return _startPosScreen; }
    platform::Vector2 LastPosScreen() const { return _lastPosScreen; }
    // Pointers currently down on the area.
    int touches() const { return _touches; }
    // Fingers held whose press began on the left (x < 0.5) or right (x > 0.5) half of the
    // screen; a press exactly on the middle holds neither.
    int fingersOnLeft() const;
    int fingersOnRight() const;

    void onPointerDown(const platform::PointerEventData& eventData) override;
    void onDrag(const platform::PointerEventData& eventData) override;
    void onPointerUp(const platform::PointerEventData& eventData) override;
    // Fingers lifted while the application was away never report their release.
    void onApplicationPause(bool paused) override;

    // Invisible unless given a colour with alpha (useful to see the area while debugging).
    void draw(platform::Display& display, const platform::RectSpace& space, float groupAlpha) override;

protected:
    // Fingers down while the pad goes inactive never report their release to it; counting
    // them on would turn the next real press into a "second finger" that raises nothing.
    void onDisable() override {
        _touches = 0;
        m_fingers.clear();
    }

private:
    platform::Vector2 toScreenFraction(platform::Vector2 pixels) const;

    struct Finger {
        int pointerId;
        float startX; // screen fraction
    };
    std::vector<Finger> m_fingers;

    platform::Vector2 m_axis;
    platform::Vector2 m_axisScreen;
    int _touches = 0;
    platform::Vector2 _startPos;
    platform::Vector2 _lastPos;
    platform::Vector2 _startPosScreen;
    platform::Vector2 _lastPosScreen;
};

} // namespace MobileJoyPad
