// A fresh engine with the user-interface system for each test, helpers that build
// canvases and elements, the back key and taps as a device sends them, and components that
// record the pointer events they receive.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <string>
#include <vector>

namespace corvel::test {

inline platform::EngineOptions uiEngineOptions(int width, int height, bool pixels) {
    platform::EngineOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    if (pixels) o.openScreen = platform::openDisplay;
    o.assetsDirectory = CORVEL_SOURCE_DIR "/assets";
    return o;
}

class UIEngine {
public:
    explicit UIEngine(int width = 1080, int height = 1920, bool pixels = false)
        : engine(uiEngineOptions(width, height, pixels)), ui(engine.addSystem<platform::UISystem>(engine)) {}

    platform::Engine engine;
    platform::UISystem& ui;

    platform::Canvas& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        platform::SceneObject& o = engine.createObject(name);
        auto& c = o.addComponent<platform::Canvas>();
        c.setSortingOrder(sortingOrder);
        return c;
    }

    // An element with a rectangle under parent.
    static platform::SceneObject& element(platform::SceneObject& parent, const std::string& name,
                                          platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                          platform::Vector2 position = {}, platform::Vector2 size = {}) {
        platform::SceneObject& o = parent.createChild(name);
        auto& rt = o.addComponent<platform::RectTransform>();
        rt.setAnchors(anchorMin, anchorMax);
        rt.setAnchoredPosition(position);
        rt.setSizeDelta(size);
        return o;
    }

    // An image covering a screen-pixel rectangle of a scale-1 canvas (bottom-left origin).
    static platform::Image& imageAt(platform::SceneObject& canvas, const std::string& name,
                                    platform::Rect pixels, platform::Color color = platform::Color::white()) {
        platform::SceneObject& o =
            element(canvas, name, {0, 0}, {0, 0}, {pixels.x, pixels.y}, {pixels.width, pixels.height});
        o.getComponent<platform::RectTransform>()->setPivot({0, 0});
        auto& image = o.addComponent<platform::Image>();
        image.setColor(color);
        return image;
    }

    void pointer(platform::PointerPhase phase, platform::Vector2 at, int id = 0) {
        engine.queuePointer({id, phase, at});
        engine.runFrame();
    }
    void press(platform::Vector2 at, int id = 0) { pointer(platform::PointerPhase::Down, at, id); }
    void move(platform::Vector2 at, int id = 0) { pointer(platform::PointerPhase::Move, at, id); }
    void release(platform::Vector2 at, int id = 0) { pointer(platform::PointerPhase::Up, at, id); }
};

// The device's back key (Escape) going down and up, one frame each.
inline void pressBack(platform::Engine& engine) {
    engine.queueKey({platform::KeyCode::Escape, true});
    engine.runFrame();
    engine.queueKey({platform::KeyCode::Escape, false});
    engine.runFrame();
}

// A finger down and up on a screen point, one frame each: a click where nothing moved.
inline void tap(platform::Engine& engine, platform::Vector2 at) {
    engine.queuePointer({0, platform::PointerPhase::Down, at});
    engine.runFrame();
    engine.queuePointer({0, platform::PointerPhase::Up, at});
    engine.runFrame();
}

// A tap on the centre of the element that carries this component, where it is on the screen.
inline void tap(platform::Engine& engine, const platform::Component& element) {
    tap(engine, platform::RectTransform::of(element.sceneObject()).screenRect().center());
}

// Writes "label.what" into a shared journal and keeps every event's data.
class EventJournal : public platform::Component {
public:
    std::vector<platform::PointerEventData> events;

protected:
    EventJournal(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}
    void note(const char* what, const platform::PointerEventData& e) {
        m_journal.push_back(m_label + "." + what);
        events.push_back(e);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

// Records press, release and click as "label.down", "label.up", "label.click".
class PressRecorder : public EventJournal,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerClickHandler {
public:
    PressRecorder(std::vector<std::string>& journal, std::string label)
        : EventJournal(journal, std::move(label)) {}
    void onPointerDown(const platform::PointerEventData& e) override { note("down", e); }
    void onPointerUp(const platform::PointerEventData& e) override { note("up", e); }
    void onPointerClick(const platform::PointerEventData& e) override { note("click", e); }
};

// Records "label.begin", "label.drag" and "label.end".
class DragRecorder : public EventJournal,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
public:
    DragRecorder(std::vector<std::string>& journal, std::string label)
        : EventJournal(journal, std::move(label)) {}
    void onBeginDrag(const platform::PointerEventData& e) override { note("begin", e); }
    void onDrag(const platform::PointerEventData& e) override { note("drag", e); }
    void onEndDrag(const platform::PointerEventData& e) override { note("end", e); }
};

} // namespace corvel::test
