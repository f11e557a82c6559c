/*
 * Turns a screen area and a scale factor into the root space of a UI tree, and walks the active
 * objects under it depth first, handing each its space and group state. Area, factor and space are
 * computed afresh on every call. Enabling writes the scale and then registers with the UISystem;
 * disabling unregisters.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"

namespace platform {

Rect Canvas::screenArea() const {
    const Vector2 screen = UISystem::screenSize(engine());
    if (m_screenArea) {
        const Rect area = m_screenArea(screen);
        if (area.width > 0 && area.height > 0) return area;
    }
    return {0, 0, screen.x, screen.y};
}

float Canvas::scaleFactorFor(Vector2 area) const {
    // An enabled scaler overrides m_scaleFactor, which is kept and applies again once the scaler
    // is disabled.
    if (const CanvasScaler* scaler = sceneObject().getComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->computeScaleFactor(area);
    return m_scaleFactor;
}

float Canvas::scaleFactor() const {
    const Rect area = screenArea();
    return scaleFactorFor({area.width, area.height});
}

void Canvas::setScaleFactor(float factor) {
    m_scaleFactor = factor > 0 ? factor : 1;
    applyScale();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent so the canvas doesn't find itself. A disabled canvas above still
    // counts.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().getComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::size() const {
    const RectSpace space = rootSpace();
    return {space.rect.width, space.rect.height};
}

RectSpace Canvas::rootSpace() const {
    const Rect area = screenArea();
    float s = scaleFactorFor({area.width, area.height});
    // The rectangle below divides by s.
    if (s <= 0) s = 1;
    RectSpace space;
    space.origin = area.center();
    space.scale = {s, s};
    // Centred on zero, in canvas units: a 1920 by 1080 area at scale 2 gives {-480, -270, 960,
    // 540}.
    space.rect = {-area.width / (2 * s), -area.height / (2 * s), area.width / s, area.height / s};
    space.canvasScale = s;
    space.screen = UISystem::screenSize(engine());
    return space;
}

void Canvas::applyScale() {
    // A nested canvas keeps its own local scale, since it is laid out as an element.
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    // Only on change: a write marks the transform as moved for everything that mirrors poses.
    if (transform().localScale() != Vector3{s, s, 1}) transform().setLocalScale({s, s, 1});
}

void Canvas::onEnable() {
    applyScale();
    if (UISystem* ui = UISystem::of(engine())) ui->registerCanvas(*this);
}

void Canvas::onDisable() {
    if (UISystem* ui = UISystem::of(engine())) ui->unregisterCanvas(*this);
}

void Canvas::walk(const Visitor& visit) const {
    SceneObject& root = sceneObject();
    if (!root.activeInHierarchy()) return;
    walkFrom(root, rootSpace(), CanvasGroup::State{}, visit);
}

void Canvas::walkFrom(SceneObject& object, const RectSpace& space, const CanvasGroup::State& parent,
                      const Visitor& visit) const {
    CanvasGroup::State state = CanvasGroup::combine(parent, object);
    visit(object, space, state);
    for (Transform* child : object.transform().children()) {
        SceneObject& o = child->sceneObject();
        // Skipping a child skips everything under it.
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        walkFrom(o, RectTransform::childSpace(space, o), state, visit);
    }
}

} // namespace platform
