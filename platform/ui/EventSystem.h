// Routes pointers and keys to the user interface. A press goes to the topmost element
// under the pointer that catches pointers (through the handler interfaces of its object or
// the nearest parent that has them); a drag starts only once the pointer has moved the
// drag threshold from where it went down; a click needs the release over the element that
// took the press, judged against the box it had when pressed (a button that squeezes while
// held keeps the edge the finger aimed at). The back key (Escape, which Android's back
// arrives as) has its own event.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerHandlers.h"

#include <map>
#include <set>

namespace platform {

class Engine;
class UISystem;

class EventSystem {
public:
    static constexpr int DefaultDragThreshold = 10;

    EventSystem(Engine& engine, UISystem& ui);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The engine's event system, or null when its UISystem is not installed.
    static EventSystem* of(const Engine& engine);

    // In pixels; never below 0.
    int pixelDragThreshold() const { return m_pixelDragThreshold; }
    void setPixelDragThreshold(int pixels) { m_pixelDragThreshold = std::max(0, pixels); }

    // Raised when the back key goes down.
    Event<> onBackKey;
    // Key state for per-frame polling: went down / up during this frame, or is held.
    bool getKeyDown(int keyCode) const;
    bool getKeyUp(int keyCode) const;
    bool getKey(int keyCode) const { return m_heldKeys.count(keyCode) > 0; }

    // The frame loop's input, as the UISystem hands it over.
    void processPointer(const PointerEvent& event);
    void processKey(const KeyEvent& event);

    // The topmost element that catches pointers at this screen position, or null.
    SceneObject* raycast(Vector2 screen) const;
    // Pointers currently down (pressed and not yet released).
    int pressedPointerCount() const { return static_cast<int>(m_pointers.size()); }
    // True while this pointer is down over, or was pressed on, an element.
    bool isPointerOverElement(int pointerId) const;
    // Forgets every pressed pointer without sending anything.
    void cancelPointers() { m_pointers.clear(); }

private:
    struct PointerState {
        PointerEventData data;
        Ref<SceneObject> press;    // takes the release and, when eligible, the click
        Ref<SceneObject> rawPress; // what the ray hit at the press
        Ref<SceneObject> drag;     // takes the drag, once it starts
        Rect pressBox;             // the press element's screen box at the press
        bool eligibleForClick = false;
    };

    void pointerDown(const PointerEvent& event);
    void pointerMove(const PointerEvent& event);
    void pointerUp(const PointerEvent& event);
    bool releasedOver(const PointerState& state, Vector2 position) const;

    Engine& m_engine;
    UISystem& m_ui;
    int m_pixelDragThreshold = DefaultDragThreshold;
    std::map<int, PointerState> m_pointers;
    std::map<int, long long> m_keyDownFrame;
    std::map<int, long long> m_keyUpFrame;
    std::set<int> m_heldKeys;
};

} // namespace platform
