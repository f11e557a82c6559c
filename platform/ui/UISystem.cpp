/*
 * Keeps the list of canvases and runs drawing and pointer hit tests over it. Both go through
 * canvases(), which filters and sorts the list anew on each call, and then through Canvas::walk,
 * whose visiting order is the drawing order. Events take another path: the constructor subscribes
 * to the engine and forwards them to the event system.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

// m_canvases is declared after m_eventSystem and so is not yet constructed when EventSystem
// receives this object; its constructor must not ask for canvases.
UISystem::UISystem(Engine& engine)
    : m_engine(engine), m_display(engine.service<Display>()),
      m_eventSystem(std::make_unique<EventSystem>(engine, *this)) {
    m_pointerSubscription =
        engine.onPointer.subscribe([this](const PointerEvent& e) { m_eventSystem->processPointer(e); });
    m_keySubscription = engine.onKey.subscribe([this](const KeyEvent& e) { m_eventSystem->processKey(e); });
    // If SDL cannot tell the density, m_screenDpi stays 0, which means unknown.
    if (m_display && m_display->isWindow()) {
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) m_screenDpi = ddpi;
    }
    // Canvases that became active before the system existed.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (auto& object : scene->objects())
            if (Canvas* canvas = object->getComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
                registerCanvas(*canvas);
}

// Members go in reverse order of declaration, so both subscriptions are destroyed before the event
// system their handlers use.
UISystem::~UISystem() = default;

UISystem* UISystem::of(const Engine& engine) {
    return engine.system<UISystem>();
}

Vector2 UISystem::screenSize(const Engine& engine) {
    return engine.screenSize();
}

// Registering twice is harmless; a second entry would have the canvas drawn twice a frame.
void UISystem::registerCanvas(Canvas& canvas) {
    for (auto& ref : m_canvases)
        if (ref.get() == &canvas) return;
    m_canvases.emplace_back(&canvas);
}

// Also sweeps out references whose canvas is gone.
void UISystem::unregisterCanvas(Canvas& canvas) {
    std::erase_if(m_canvases, [&canvas](const Ref<Canvas>& ref) { return !ref || ref.get() == &canvas; });
}

std::vector<Canvas*> UISystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& ref : m_canvases)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && !c->isDestroying() && c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

namespace {
bool catchesAt(SceneObject& object, Vector2 screen, const RectSpace& space) {
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g && g->isActiveAndEnabled() && g->raycastTarget() && g->raycast(screen, space))
            return true;
    return false;
}
} // namespace

// Canvases are tried from the top one down, and the first with a hit ends the search: with sorting
// orders 0 and 10, the canvas at 10 is asked first.
SceneObject* UISystem::raycast(Vector2 screen) const {
    std::vector<Canvas*> ordered = canvases();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->raycastEnabled()) continue;
        SceneObject* hit = nullptr;
        // Later in drawing order is on top, so the last hit wins.
        canvas->walk([&](SceneObject& object, const RectSpace& space, const CanvasGroup::State& group) {
            if (group.blocksRaycasts && catchesAt(object, screen, space)) hit = &object;
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Walks in drawing order, bottom to top, because only what comes after `below` counts. `passed`
// carries over to later canvases, and the last hit is the topmost. If `below` is never visited,
// the result is null.
SceneObject* UISystem::raycastAbove(Vector2 screen, const SceneObject& below) const {
    SceneObject* hit = nullptr;
    bool passed = false;
    for (Canvas* canvas : canvases()) {
        const bool raycasts = canvas->raycastEnabled();
        canvas->walk([&](SceneObject& object, const RectSpace& space, const CanvasGroup::State& group) {
            // Tested before the filters, so `below` is found even on a canvas or in a group that
            // catches no pointers.
            if (&object == &below) passed = true;
            if (!passed || !raycasts || !group.blocksRaycasts) return;
            if (&object == &below || object.transform().isChildOf(below.transform())) return;
            if (catchesAt(object, screen, space)) hit = &object;
        });
    }
    return hit;
}

void UISystem::beforeUpdate() {
    for (Canvas* canvas : canvases())
        canvas->applyScale();
}

void UISystem::render() {
    if (!m_display) return;
    Display& display = *m_display;
    for (Canvas* canvas : canvases()) {
        canvas->applyScale();
        canvas->walk([&](SceneObject& object, const RectSpace& space, const CanvasGroup::State& group) {
            // Selectables are refreshed in a pass of their own, so their changes show in this
            // frame's drawing whatever the order of the components.
            for (const auto& c : object.components())
                if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
                    s->refreshTransition(group.interactable);
            for (const auto& c : object.components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                    g->draw(display, space, group.alpha);
        });
    }
}

} // namespace platform
