// An orthographic 2D camera: it looks down the z axis from its object's position, shows
// orthographicSize world units above and below its centre, and draws into its viewport
// rectangle (fractions of the screen). Screen points are pixels from the bottom-left.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

class RenderSystem;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // Half the visible height, in world units.
    float orthographicSize = 5;
    // Degrees: the view's zoom. At DefaultFieldOfView the camera shows orthographicSize; a
    // narrower field shows less, as a perspective camera at the same distance would (the
    // half-height follows tan(fieldOfView / 2)), so field-of-view kicks zoom the 2D view.
    static constexpr float DefaultFieldOfView = 60;
    float fieldOfView = DefaultFieldOfView;
    // Fractions of the screen, origin at the bottom-left; clamped to the screen when drawn.
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw in increasing depth order.
    float depth = 0;
    // Bit n set: objects on layer n are drawn.
    unsigned cullingMask = ~0u;

    // The enabled camera tagged "MainCamera" (or, when none is tagged, the first enabled
    // camera) of the engine; null when there is none.
    static Camera* main(const Engine& engine);

    // Screen size in pixels (the display's, or the configured one without a display).
    Vector2 screenSize() const;
    // The viewport in screen pixels, bottom-left origin.
    Rect pixelRect() const;
    float aspect() const;
    // Half the visible height in world units: orthographicSize zoomed by the field of view.
    float viewHalfHeight() const;

    // x, y in screen pixels from the bottom-left; z is the distance in front of the camera.
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // (0, 0) at the viewport's bottom-left corner, (1, 1) at its top-right.
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    // World x, y to screen pixels (bottom-left origin).
    Affine2D worldToScreenMatrix() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* m_system = nullptr;
};

} // namespace platform
