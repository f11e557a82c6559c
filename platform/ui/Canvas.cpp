#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"

namespace platform {

float Canvas::scaleFactor() const {
    if (const CanvasScaler* scaler = sceneObject().getComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->computeScaleFactor(UISystem::screenSize(engine()));
    return m_scaleFactor;
}

void Canvas::setScaleFactor(float factor) {
    m_scaleFactor = factor > 0 ? factor : 1;
    applyScale();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().getComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    Vector2 screen = UISystem::screenSize(engine());
    return s > 0 ? screen / s : screen;
}

RectSpace Canvas::rootSpace() const {
    float s = scaleFactor();
    if (s <= 0) s = 1;
    Vector2 screen = UISystem::screenSize(engine());
    RectSpace space;
    space.origin = screen / 2;
    space.scale = {s, s};
    space.rect = {-screen.x / (2 * s), -screen.y / (2 * s), screen.x / s, screen.y / s};
    space.canvasScale = s;
    return space;
}

void Canvas::applyScale() {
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
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        walkFrom(o, RectTransform::childSpace(space, o), state, visit);
    }
}

} // namespace platform
