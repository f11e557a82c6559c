// What the event system tells a component about a pointer, and the small interfaces a
// component implements to hear about presses, drags and releases over its element.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;                  // -1 for the mouse, the finger index for touches
    Vector2 position;                   // pixels, origin at the bottom-left corner
    Vector2 pressPosition;              // where this pointer went down
    Vector2 delta;                      // movement since the previous event of this pointer
    bool dragging = false;              // the drag threshold has been passed
    SceneObject* pressObject = nullptr; // the object that received the press, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace platform
