// The base of every drawn user-interface element (images, raw images, text, the drag
// pad): a colour, whether it catches pointers, and the drawing hook the UISystem calls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Display;
class Texture;

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void setAlpha(float alpha) { m_color.a = alpha; }

    // Whether pointers stop at this element; true by default, also when it is transparent.
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool target) { m_raycastTarget = target; }

    // A multiplier on top of the colour that a control's pressed/disabled look sets.
    Color tint() const { return m_tint; }
    void setTint(Color tint) { m_tint = tint; }

    RectTransform& rectTransform() { return RectTransform::of(sceneObject()); }

    // Whether a pointer at this screen position hits the element laid out in space.
    virtual bool raycast(Vector2 screen, const RectSpace& space) const {
        return space.screenRect().contains(screen);
    }
    // Draws the element; groupAlpha is the product of the canvas groups above it.
    virtual void draw(Display& display, const RectSpace& space, float groupAlpha);

protected:
    explicit Graphic(Color color = Color::white(), unsigned ticks = TickNone)
        : Component(ticks), m_color(color) {}

    // The colour to draw with: colour, tint and group alpha combined.
    Color drawColor(float groupAlpha) const;
    // Screen rectangles are in pixels with the origin at the bottom-left corner.
    static void fillScreenRect(Display& display, const Rect& screen, Color color);
    // uv is the part of the texture to draw, in 0..1 with v up from the bottom row.
    static void drawScreenTexture(Display& display, Texture& texture, const Rect& screen, const Rect& uv,
                                  Color color);

private:
    Color m_color;
    Color m_tint = Color::white();
    bool m_raycastTarget = true;
};

} // namespace platform
