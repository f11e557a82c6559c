// Keeps an orthographic 2D camera's view of the play field the same on every screen shape:
// the view authored for one shape (targetOrthographicSize at targetAspectRatio) is zoomed, or
// framed by bars, on screens wider or narrower than that shape. A strip at the bottom of the
// screen (an ad banner) can be kept out of the view: the fit is then made over the rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace platform {
class Camera;
}

class Camera2DResizer : public platform::Component {
public:
    enum class ResizeMode : int32_t { None = 0, Crop = 1, Zoom = 2 };

    Camera2DResizer() : Component(platform::TickUpdate) {}

    // Half the visible height, in world units, at the target shape.
    float targetOrthographicSize = 5;
    // The designed screen shape as width and height; only their ratio counts.
    platform::Vector2 targetAspectRatio{9, 16};
    ResizeMode largestResizeMode = ResizeMode::None; // screens wider than the target
    ResizeMode narrowResizeMode = ResizeMode::None;  // screens narrower (taller) than the target
    platform::Ref<platform::Camera> camera;          // on the same object, found at creation
    // Pixels at the bottom of the screen the view keeps clear of (at most half the screen).
    float bottomInset = 0;
    // The screen size last handled. Only the authoring tool sets it, so in the game the fit is
    // made again every frame.
    platform::Vector2 m_screenSize;

    // Resets the camera to the target view, then zooms or crops it for the screen's shape.
    void Fit();
    // Where the target view lies on the screen (pixels, bottom-left origin), within the
    // camera's viewport: the framed play field, for an interface that lays out over it. The
    // whole screen when there is no camera or no target to frame.
    platform::Rect framedScreenRect() const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // A resize is seen in the frame's platform events, before its pointers reach anything:
    // those must already meet the new framing.
    platform::Subscription m_sizeChanged;
    bool m_refused = false; // the last fit found nothing to fit (logged once)
};
