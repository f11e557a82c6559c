/*
 * Draws a colour picker panel through the immediate interface while the component is enabled, and
 * raises onColorChanged when the user picks.
 */
#include "platform/ui/ColorPicker.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ImmediateGui.h"

#include <algorithm>

namespace platform {

bool ColorPicker::visible() const {
    return sceneObject().activeSelf();
}

void ColorPicker::setVisible(bool visible) {
    sceneObject().setActive(visible);
}

void ColorPicker::onEnable() {
    ImmediateGui* gui = ImmediateGui::of(engine());
    if (!gui) {
        Log::warning("ColorPicker - no debug interface in this engine; the picker cannot show");
        return;
    }
    // The callback captures this, so onDisable drops the subscription.
    m_gui = gui->onGui.subscribe([this] { drawPanel(); });
}

void ColorPicker::onDisable() {
    m_gui.reset();
}

void ColorPicker::drawPanel() {
    ImmediateGui& gui = *ImmediateGui::of(engine());
    Rect r = area;
    if (r.width <= 0 || r.height <= 0) {
        const auto w = static_cast<float>(gui.screenWidth()), h = static_cast<float>(gui.screenHeight());
        // An empty area means a default square: on a 1920 by 1080 screen the side is 648, at x 636
        // and y 345.6.
        const float side = std::min(w, h) * 0.6f;
        r = {(w - side) / 2, h - side - h * 0.08f, side, side};
    }
    const float margin = static_cast<float>(fontSize) * 0.5f;
    gui.panel({r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin},
              {0.08f, 0.08f, 0.1f, 0.92f});
    Color picked = m_color;
    if (gui.colorPicker(r, picked, {fontSize, GuiAlignment::MiddleCenter, false})) {
        // Stored before the event, so a listener that reads the picker sees the new colour.
        m_color = picked;
        onColorChanged.raise(picked);
    }
}

} // namespace platform
