/*
 * Converts points between world space, screen pixels and viewport fractions for a 2D camera. One
 * matrix, built afresh on each call from the viewport, the view height and the camera's pose,
 * serves both directions: going back to the world applies its inverse. The viewport conversions go
 * through the screen ones. Enabling the camera registers it with the render system.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace platform {

Camera* Camera::main(const Engine& engine) {
    RenderSystem* system = engine.system<RenderSystem>();
    return system ? system->mainCamera() : nullptr;
}

Vector2 Camera::screenSize() const {
    return engine().screenSize();
}

Rect Camera::pixelRect() const {
    const Vector2 screen = screenSize();
    const float x0 = math::clamp01(rect.x), y0 = math::clamp01(rect.y);
    const float x1 = math::clamp01(rect.x + rect.width), y1 = math::clamp01(rect.y + rect.height);
    return {x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x,
            std::max(0.0f, y1 - y0) * screen.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// fieldOfView works as a zoom: orthographicSize is scaled by the ratio of its half-angle tangent
// to the default's. NaN counts as the default.
float Camera::viewHalfHeight() const {
    if (fieldOfView == DefaultFieldOfView) return orthographicSize;
    // Kept inside (0, 180) degrees, where the tangent is finite and positive.
    const float degrees =
        std::clamp(std::isnan(fieldOfView) ? DefaultFieldOfView : fieldOfView, 1.0f, 179.0f);
    return orthographicSize * std::tan(degrees * 0.5f * math::Deg2Rad) /
           std::tan(DefaultFieldOfView * 0.5f * math::Deg2Rad);
}

Affine2D Camera::worldToScreenMatrix() const {
    const Rect r = pixelRect();
    const float halfHeight = viewHalfHeight();
    const float halfWidth = halfHeight * aspect();
    // World -> camera space (undo the camera's position and turn) -> viewport pixels.
    const Transform& t = transform();
    const Affine2D view = Affine2D::trs(t.position().xy(), t.rotation(), {1, 1}).inverse();
    const float sx = halfWidth != 0 ? r.width * 0.5f / halfWidth : 0;
    const float sy = halfHeight != 0 ? r.height * 0.5f / halfHeight : 0;
    // In an 800 by 600 viewport at the origin with half height 5, sy is 60, so a point one unit
    // above an unrotated camera lands at y 360.
    const Affine2D toPixels{sx, 0, 0, sy, r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return toPixels * view;
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    const Vector2 p = worldToScreenMatrix().apply(world.xy());
    return {p.x, p.y, world.z - transform().position().z};
}

// z is a distance from the camera, the inverse of what worldToScreenPoint returns.
Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    const Vector2 p = worldToScreenMatrix().inverse().apply(screen.xy());
    return {p.x, p.y, transform().position().z + screen.z};
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    const Rect r = pixelRect();
    const Vector3 s = worldToScreenPoint(world);
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return screenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

void Camera::onEnable() {
    if (RenderSystem* system = engine().system<RenderSystem>()) system->addCamera(*this);
}

void Camera::onDisable() {
    if (m_system) m_system->removeCamera(*this);
}

} // namespace platform
