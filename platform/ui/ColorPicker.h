// A colour-picker panel on the debug interface: a saturation-value square and a hue bar.
// It reports every change the pointer makes through onColorChanged and starts from the
// current colour it is given. The panel shows while its object is active.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace platform {

class ColorPicker : public Component {
public:
    Event<Color> onColorChanged;

    Color color() const { return m_color; }
    // The colour shown; tells no listener.
    void setColor(Color color) { m_color = color; }
    bool visible() const;
    void setVisible(bool visible);

    // Screen pixels from the top-left corner; empty: a square in the lower middle of the screen.
    Rect area;
    int fontSize = 32;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void drawPanel();
    Color m_color = Color::white();
    Subscription m_gui;
};

} // namespace platform
