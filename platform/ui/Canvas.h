// A screen-space overlay: the root of a user-interface tree. It covers its screen area (the
// whole screen, or the part a source names, such as the camera's framed play field) at its
// scale factor (taken from a CanvasScaler beside it, when there is one, against that area),
// and the UISystem draws every active root canvas after the world, lowest sorting order first.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <functional>

namespace platform {

class Canvas : public Component {
public:
    Canvas() = default;

    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    // The rectangle of the screen (pixels, bottom-left origin) a root canvas lays out in. The
    // source is asked on every layout, so the canvas follows the screen as it changes; without
    // one, or when it gives an empty rectangle, the canvas covers the whole screen.
    using AreaSource = std::function<Rect(Vector2 screen)>;
    void setScreenArea(AreaSource source) { m_screenArea = std::move(source); }
    Rect screenArea() const;

    // Screen pixels per canvas unit. With an enabled CanvasScaler its result, otherwise
    // the factor set here (1 by default: one unit per pixel).
    float scaleFactor() const;
    void setScaleFactor(float factor);

    // False: pointers pass through this canvas as if it had no elements.
    bool raycastEnabled() const { return m_raycastEnabled; }
    void setRaycastEnabled(bool enabled) { m_raycastEnabled = enabled; }

    // A canvas under another canvas is laid out as an ordinary element of that one.
    bool isRootCanvas() const;
    // The canvas's size in canvas units (its screen area divided by the scale factor).
    Vector2 size() const;
    RectSpace rootSpace() const;

    // Writes the scale factor into the object's local scale, where code expects to read the
    // number of screen pixels per canvas unit. The UISystem refreshes it every frame.
    void applyScale();

    using Visitor = std::function<void(SceneObject&, const RectSpace&, const CanvasGroup::State&)>;
    // Visits this canvas's active objects in drawing order (parents before children,
    // siblings in order), each with its rectangle and the combined state of its groups.
    void walk(const Visitor& visit) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void walkFrom(SceneObject& object, const RectSpace& space, const CanvasGroup::State& parent,
                  const Visitor& visit) const;

    float scaleFactorFor(Vector2 area) const;

    AreaSource m_screenArea;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1;
    bool m_raycastEnabled = true;
};

} // namespace platform
