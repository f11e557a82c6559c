#include "platform/ui/EventSystem.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <vector>

namespace platform {

namespace {
// Handlers of one kind on an object: only components that are active and enabled hear events.
template <class H> std::vector<std::pair<Ref<Component>, H*>> handlersOn(SceneObject& object) {
    std::vector<std::pair<Ref<Component>, H*>> out;
    for (const auto& c : object.components())
        if (H* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled() && !c->isDestroying())
            out.emplace_back(Ref<Component>(c.get()), h);
    return out;
}

// The object itself or its nearest parent that has a handler of this kind.
template <class H> SceneObject* handlerObject(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (!handlersOn<H>(t->sceneObject()).empty()) return &t->sceneObject();
    return nullptr;
}

// Calls every handler of this kind on the object; a handler may disable or destroy the
// others, which are then skipped.
template <class H, class F> void execute(SceneObject* object, F&& call) {
    if (!object) return;
    for (auto& [ref, handler] : handlersOn<H>(*object)) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) call(*handler);
    }
}
} // namespace

EventSystem::EventSystem(Engine& engine, UISystem& ui) : m_engine(engine), m_ui(ui) {}

EventSystem* EventSystem::of(const Engine& engine) {
    UISystem* ui = UISystem::of(engine);
    return ui ? &ui->eventSystem() : nullptr;
}

bool EventSystem::getKeyDown(int keyCode) const {
    auto it = m_keyDownFrame.find(keyCode);
    return it != m_keyDownFrame.end() && it->second == m_engine.time().frameCount;
}

bool EventSystem::getKeyUp(int keyCode) const {
    auto it = m_keyUpFrame.find(keyCode);
    return it != m_keyUpFrame.end() && it->second == m_engine.time().frameCount;
}

void EventSystem::processKey(const KeyEvent& event) {
    if (event.down) {
        m_keyDownFrame[event.keyCode] = m_engine.time().frameCount;
        m_heldKeys.insert(event.keyCode);
        if (event.keyCode == KeyCode::Escape) onBackKey.raise();
    } else {
        m_keyUpFrame[event.keyCode] = m_engine.time().frameCount;
        m_heldKeys.erase(event.keyCode);
    }
}

SceneObject* EventSystem::raycast(Vector2 screen) const {
    return m_ui.raycast(screen);
}

bool EventSystem::isPointerOverElement(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.rawPress;
}

void EventSystem::processPointer(const PointerEvent& event) {
    switch (event.phase) {
    case PointerPhase::Down:
        pointerDown(event);
        break;
    case PointerPhase::Move:
        pointerMove(event);
        break;
    case PointerPhase::Up:
        pointerUp(event);
        break;
    }
}

void EventSystem::pointerDown(const PointerEvent& event) {
    // A second press of a pointer that never reported its release ends the first one,
    // so no element is left thinking it is still held.
    if (m_pointers.count(event.pointerId))
        pointerUp({event.pointerId, PointerPhase::Up, m_pointers[event.pointerId].data.position});

    PointerState state;
    state.data.pointerId = event.pointerId;
    state.data.position = event.position;
    state.data.pressPosition = event.position;
    SceneObject* hit = raycast(event.position);
    SceneObject* press = handlerObject<IPointerDownHandler>(hit);
    execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.onPointerDown(state.data); });
    // Without a press handler, the element that would take the click still owns the press.
    if (!press) press = handlerObject<IPointerClickHandler>(hit);
    state.press = press;
    state.rawPress = hit;
    state.drag = handlerObject<IDragHandler>(hit);
    if (press) state.pressBox = RectTransform::resolve(*press).screenRect();
    state.eligibleForClick = true;
    state.data.pressObject = press;
    m_pointers[event.pointerId] = std::move(state);
}

void EventSystem::pointerMove(const PointerEvent& event) {
    auto it = m_pointers.find(event.pointerId);
    if (it == m_pointers.end()) return; // hovering without a press
    PointerState& state = it->second;
    state.data.delta = event.position - state.data.position;
    state.data.position = event.position;
    state.data.pressObject = state.press.get();
    SceneObject* drag = state.drag.get();
    if (!drag) return;

    if (!state.data.dragging) {
        const float threshold = static_cast<float>(m_pixelDragThreshold);
        if ((event.position - state.data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        PointerEventData begin = state.data;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(begin); });
        // A handler may have ended the pointer's session (released it, cleared the map).
        it = m_pointers.find(event.pointerId);
        if (it == m_pointers.end()) return;
        it->second.data.dragging = true;
        // A drag taken by another element (a scroll area around a button) cancels the press.
        SceneObject* press = it->second.press.get();
        if (press && press != drag) {
            PointerEventData up = it->second.data;
            it->second.press = nullptr;
            it->second.eligibleForClick = false;
            execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(up); });
            it = m_pointers.find(event.pointerId);
            if (it == m_pointers.end()) return;
        }
    }
    PointerEventData data = it->second.data;
    data.pressObject = it->second.press.get();
    execute<IDragHandler>(it->second.drag.get(), [&](IDragHandler& h) { h.onDrag(data); });
}

void EventSystem::pointerUp(const PointerEvent& event) {
    auto it = m_pointers.find(event.pointerId);
    if (it == m_pointers.end()) return;
    // Take the state out first: handlers may press again or cancel pointers.
    PointerState state = std::move(it->second);
    m_pointers.erase(it);
    state.data.delta = event.position - state.data.position;
    state.data.position = event.position;
    SceneObject* press = state.press.get();
    state.data.pressObject = press;

    execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(state.data); });
    if (press && state.eligibleForClick && releasedOver(state, event.position))
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(state.data); });
    if (state.data.dragging)
        execute<IEndDragHandler>(state.drag.get(), [&](IEndDragHandler& h) { h.onEndDrag(state.data); });
}

// Over the element itself, or inside the box it had at the press where nothing drawn over
// it catches the pointer: it squeezed away from under the finger, and what shows there is
// what it sits on. A popup opened over it meanwhile takes the release from it.
bool EventSystem::releasedOver(const PointerState& state, Vector2 position) const {
    SceneObject* press = state.press.get();
    if (handlerObject<IPointerClickHandler>(raycast(position)) == press) return true;
    return state.pressBox.contains(position) && !m_ui.raycastAbove(position, *press);
}

} // namespace platform
