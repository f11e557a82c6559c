// The rectangle of a user-interface element, laid out against its parent's rectangle by
// anchors, pivot, anchored position and size delta (a component beside the Transform).
// Rectangles resolve on demand through the parent chain up to the root canvas; the
// Transform contributes its local scale (so scale tweens work) but not its position.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class SceneObject;

// A resolved rectangle: the element's own rectangle (in its units, around its pivot) and
// the map from those units to screen pixels (origin at the bottom-left corner, y up).
struct RectSpace {
    Vector2 origin;        // screen position of the pivot
    Vector2 scale{1, 1};   // screen pixels per unit along x and y
    Rect rect;             // own units, relative to the pivot
    float canvasScale = 1; // the root canvas's scale factor
    Vector2 screen;        // the whole screen in pixels, which a canvas may lay out in a part of

    Vector2 toScreen(Vector2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    Vector2 toLocal(Vector2 point) const;
    Rect screenRect() const;
};

class RectTransform : public Component {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(Vector2 v) { m_anchorMin = v; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(Vector2 v) { m_anchorMax = v; }
    void setAnchors(Vector2 min, Vector2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    Vector2 pivot() const { return m_pivot; }
    void setPivot(Vector2 v) { m_pivot = v; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(Vector2 v) { m_anchoredPosition = v; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vector2 v) { m_sizeDelta = v; }

    // Fills the parent: anchors at its corners, no offsets, centred pivot.
    void stretchToParent();
    // Covers the whole screen whatever its parent's rectangle (a popup's shade over a canvas
    // that lays out in a framed part of the screen); anchors, pivot and offsets are then unused.
    bool fillsScreen() const { return m_fillsScreen; }
    void setFillsScreen(bool fills) { m_fillsScreen = fills; }

    // The rectangle in own units, relative to the pivot.
    Rect rect() const { return space().rect; }
    // The rectangle in screen pixels (bottom-left origin).
    Rect screenRect() const { return space().screenRect(); }
    RectSpace space() const;
    bool containsScreenPoint(Vector2 screen) const { return screenRect().contains(screen); }

    // The object's resolved rectangle. An object without a RectTransform fills its parent;
    // a root canvas covers the screen; an object outside any canvas lays out against the screen.
    static RectSpace resolve(const SceneObject& object);
    // One step of the layout: the child's rectangle inside its parent's.
    static RectSpace childSpace(const RectSpace& parent, const SceneObject& child);
    // The object's RectTransform; one that fills the parent is added when it has none.
    static RectTransform& of(SceneObject& object);

private:
    // Defaults of a new element: a 100 x 100 rectangle centred on the parent.
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100, 100};
    bool m_fillsScreen = false;
};

} // namespace platform
