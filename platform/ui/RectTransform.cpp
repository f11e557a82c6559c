/*
 * Turns anchors, pivots and offsets into screen pixels by walking the parent chain. resolve climbs
 * until it meets a root canvas or an object without a parent, then childSpace applies one layout
 * step per level on the way back down. No result is kept here, so each query repeats the walk and
 * the setters have nothing to invalidate.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace platform {

Vector2 RectSpace::toLocal(Vector2 point) const {
    // A zero scale cannot be inverted, so that coordinate becomes 0, which is the pivot.
    return {scale.x != 0 ? (point.x - origin.x) / scale.x : 0,
            scale.y != 0 ? (point.y - origin.y) / scale.y : 0};
}

Rect RectSpace::screenRect() const {
    Vector2 a = toScreen({rect.x, rect.y});
    Vector2 b = toScreen({rect.x + rect.width, rect.y + rect.height});
    // A negative scale mirrors the element; the covered area is the same.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

namespace {
// A rectangle over the whole screen, in the units of a child of `parent`.
RectSpace screenSpace(const RectSpace& parent, const SceneObject& child) {
    const Vector3 localScale = child.transform().localScale();
    RectSpace out;
    out.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    out.origin = parent.screen / 2;
    // Dividing by the scale cancels it when toScreen multiplies again: a screen 1920 wide at scale
    // 2 gives 960 units, -480 to 480 around the centre, which map back to 0 to 1920. The absolute
    // value keeps the size positive for a mirrored element, and a zero scale gives an empty
    // rectangle.
    const Vector2 size{out.scale.x != 0 ? parent.screen.x / std::fabs(out.scale.x) : 0,
                       out.scale.y != 0 ? parent.screen.y / std::fabs(out.scale.y) : 0};
    out.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    out.canvasScale = parent.canvasScale;
    out.screen = parent.screen;
    return out;
}
} // namespace

void RectTransform::stretchToParent() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_pivot = {0.5f, 0.5f};
    m_anchoredPosition = {};
    m_sizeDelta = {};
}

RectSpace RectTransform::space() const {
    return resolve(sceneObject());
}

RectSpace RectTransform::childSpace(const RectSpace& parent, const SceneObject& child) {
    // These values fill the parent and stand for a child that has no RectTransform.
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position{}, sizeDelta{};
    const RectTransform* rt = child.getComponent<RectTransform>();
    if (rt && rt->m_fillsScreen) return screenSpace(parent, child);
    if (rt) {
        anchorMin = rt->m_anchorMin;
        anchorMax = rt->m_anchorMax;
        pivot = rt->m_pivot;
        position = rt->m_anchoredPosition;
        sizeDelta = rt->m_sizeDelta;
    }
    const Rect& p = parent.rect;
    // The size delta adds to the span between the anchors: in a parent 200 wide, anchors 0 and 1
    // with a delta of -20 give 180, while equal anchors give the delta itself.
    Vector2 size{(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x,
                 (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
    // The anchored position places the pivot relative to the point between the anchors
    // that the pivot picks out.
    Vector2 reference{p.x + math::lerp(anchorMin.x, anchorMax.x, pivot.x) * p.width,
                      p.y + math::lerp(anchorMin.y, anchorMax.y, pivot.y) * p.height};
    Vector3 localScale = child.transform().localScale();

    RectSpace out;
    // The child's own scale is left out of its origin, so scaling grows or shrinks the element
    // around its pivot without moving it.
    out.origin = parent.toScreen(reference + position);
    out.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.canvasScale = parent.canvasScale;
    out.screen = parent.screen;
    return out;
}

RectSpace RectTransform::resolve(const SceneObject& object) {
    // This test comes before the parent's, so a root canvas placed under other objects ignores
    // their layout.
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->rootSpace();
    if (const Transform* parent = object.transform().parent())
        return childSpace(resolve(parent->sceneObject()), object);
    Vector2 screen = UISystem::screenSize(object.engine());
    RectSpace whole;
    // With the default scale of 1 and origin at 0, units here are screen pixels from the
    // bottom-left corner.
    whole.rect = {0, 0, screen.x, screen.y};
    whole.screen = screen;
    return childSpace(whole, object);
}

RectTransform& RectTransform::of(SceneObject& object) {
    if (RectTransform* rt = object.getComponent<RectTransform>()) return *rt;
    // An object without one fills its parent; the added one keeps it that way.
    RectTransform& rt = object.addComponent<RectTransform>();
    rt.stretchToParent();
    return rt;
}

} // namespace platform
