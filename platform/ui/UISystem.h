// The user interface's part of the frame loop: draws every active root canvas after the
// world, lowest sorting order first, and hands pointer and key events to the event
// system. Add it with the standard systems, before building any user interface.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"

#include <memory>
#include <vector>

namespace platform {

class Canvas;
class Display;
class SceneObject;

class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;

    // The engine's UISystem, or null when it was not added.
    static UISystem* of(const Engine& engine);
    // The screen in pixels: the display's size, or the configured size without a display.
    static Vector2 screenSize(const Engine& engine);

    // The screen's density in dots per inch; 0 when unknown (a headless run reports none
    // unless told). Read from the platform for a window.
    float screenDpi() const { return m_screenDpi; }
    void setScreenDpi(float dpi) { m_screenDpi = dpi > 0 ? dpi : 0; }

    EventSystem& eventSystem() { return *m_eventSystem; }
    // Active root canvases in drawing order (stable for equal sorting orders).
    std::vector<Canvas*> canvases() const;
    // The topmost element that catches pointers at this screen position, or null.
    SceneObject* raycast(Vector2 screen) const;
    // The topmost element that catches pointers at this position among those drawn after
    // `below` and outside its own subtree, or null: whether something covers it there.
    SceneObject* raycastAbove(Vector2 screen, const SceneObject& below) const;

    void beforeUpdate() override;
    void render() override;

private:
    friend class Canvas;
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);

    Engine& m_engine;
    Display* m_display; // what the canvases draw on; null for a run without pixels
    std::unique_ptr<EventSystem> m_eventSystem;
    std::vector<Ref<Canvas>> m_canvases;
    Subscription m_pointerSubscription;
    Subscription m_keySubscription;
    float m_screenDpi = 0;
};

} // namespace platform
