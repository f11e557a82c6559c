// The immediate-mode debug interface, on Dear ImGui. Components subscribe to onGui and draw
// labels and buttons during the pass, which runs once per frame after the late updates
// (a button reports its click in the pass that sees the release). What the pass drew is
// drawn after the game's user interface, and a pointer that goes down where the last pass
// drew belongs to this interface until it is released: the game never hears it.
// Rectangles are screen pixels from the top-left corner, as the display draws.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

enum class GuiAlignment { MiddleLeft, MiddleCenter };

struct GuiStyle {
    int fontSize = 13; // pixels
    GuiAlignment alignment = GuiAlignment::MiddleCenter;
    bool bold = false;
};

class ImmediateGui : public EngineSystem {
public:
    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui() override;
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // The engine's debug interface, or null when it was not added.
    static ImmediateGui* of(const Engine& engine);

    // Raised once per frame for the components that draw; only inside it may they draw.
    Event<> onGui;
    int screenWidth() const;
    int screenHeight() const;

    void label(const Rect& pixels, const std::string& text, const GuiStyle& style);
    // True in the pass that sees a press on it released over it.
    bool button(const Rect& pixels, const std::string& text, const GuiStyle& style);
    // A filled backing for the controls drawn over it.
    void panel(const Rect& pixels, Color color);
    // A saturation-value square with a hue bar beside it, as large as fits the rectangle
    // (the bar is as wide as the style's font makes a control tall). True in a pass where
    // the pointer changed the colour, which it writes back; alpha is left as it was.
    bool colorPicker(const Rect& pixels, Color& color, const GuiStyle& style);

    // What the last pass drew, in drawing order.
    const std::vector<Rect>& drawnRects() const { return m_drawn; }

    bool capturesPointer(const PointerEvent& event) override;
    void afterUpdate() override;
    void render() override;

private:
    struct Context;
    static void drawText(Context& context, const Rect& pixels, const std::string& text,
                         const GuiStyle& style);
    void feedMouse(const PointerEvent& event);
    Vector2 fromTop(Vector2 position) const;

    Engine& m_engine;
    std::unique_ptr<Context> m_context;
    std::vector<Rect> m_drawn;
    std::set<int> m_capturedPointers;
    bool m_inPass = false;
    bool m_haveDrawData = false;
    int m_controlIndex = 0;
};

} // namespace platform
