/*
 * Fits a camera to the screen through its viewport rect and its orthographic size. The camera is
 * found in awake; Fit then runs there, on each size change while enabled, and from update whenever
 * m_screenSize differs from the screen. Each Fit starts again from the full viewport and the
 * target size, so repeated calls do not add up. In the other direction, framedScreenRect projects
 * the target view through the fitted camera back to pixels.
 */
#include "gameplay/Camera2DResizer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstdio>
#include <string>

using platform::Rect;
using platform::Vector2;

namespace {
bool positive(Vector2 v) {
    return v.x > 0 && v.y > 0; // NaN fails both
}
std::string size(Vector2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "%gx%g", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}
} // namespace

void Camera2DResizer::awake() {
    camera = sceneObject().getComponent<platform::Camera>();
    Fit();
}

void Camera2DResizer::onEnable() {
    m_sizeChanged = engine().onScreenSizeChanged.subscribe([this](int, int) { Fit(); });
}

void Camera2DResizer::onDisable() {
    m_sizeChanged.reset();
}

void Camera2DResizer::update() {
    const Vector2 screen = engine().screenSize();
    if (screen.x != m_screenSize.x || screen.y != m_screenSize.y) Fit();
}

void Camera2DResizer::Fit() {
    platform::Camera* view = camera.get();
    if (!view) return;
    view->rect = {0, 0, 1, 1};
    view->orthographicSize = targetOrthographicSize;
    const Vector2 screen = engine().screenSize();
    // A screen or a target without an area has no shape: zooming or cropping by it would make
    // the view infinite or empty.
    if (!positive(screen) || !positive(targetAspectRatio)) {
        // Fit can run every frame, so the warning is given once; a later fit that succeeds arms it
        // again.
        if (!m_refused)
            platform::Log::warning("Camera2DResizer - nothing to fit on a screen of " + size(screen) +
                                   " for a target of " + size(targetAspectRatio) +
                                   ": the view stays as reset");
        m_refused = true;
        return;
    }
    m_refused = false;
    // The part of the screen the view fits into: all of it above the kept strip.
    const float inset = bottomInset > 0 ? std::min(bottomInset, screen.y / 2) : 0.0f; // NaN: none
    // In fractions of the screen: an inset of 120 on a height of 1920 gives y 0.0625 and height
    // 0.9375. The cap at half the height keeps the divisor below above zero.
    const Rect area{0, inset / screen.y, 1, (screen.y - inset) / screen.y};
    view->rect = area;
    const float current = screen.x / (screen.y - inset);
    const float target = targetAspectRatio.x / targetAspectRatio.y;
    if (platform::math::approximately(current, target)) return;
    if (current > target) {
        // Wider than the target: at 9:16 (0.5625) on a square area r is 0.5625. Zoom takes a size
        // of 5 to 2.8125, which keeps the target's width and cuts its top and bottom. Crop keeps
        // the size and leaves a bar of 0.21875 of the width on each side.
        const float r = target / current;
        if (largestResizeMode == ResizeMode::Zoom)
            view->orthographicSize = r * targetOrthographicSize;
        else if (largestResizeMode == ResizeMode::Crop)
            view->rect = {(1 - r) / 2, area.y, r, area.height};
    } else {
        // Narrower than the target: a 9:20 area (0.45) gives r = 0.8. Zoom takes a size of 5 to
        // 6.25, keeping the width and showing more above and below. Crop uses 0.8 of the area's
        // height, with a bar of 0.1 at each end, measured inside the area so the strip stays
        // clear.
        const float r = current / target;
        if (narrowResizeMode == ResizeMode::Zoom)
            view->orthographicSize = targetOrthographicSize / r;
        else if (narrowResizeMode == ResizeMode::Crop)
            view->rect = {0, area.y + (1 - r) / 2 * area.height, 1, r * area.height};
    }
}

Rect Camera2DResizer::framedScreenRect() const {
    const Vector2 screen = engine().screenSize();
    const Rect whole{0, 0, screen.x, screen.y};
    const platform::Camera* view = camera.get();
    if (!view || !positive(targetAspectRatio) || !(targetOrthographicSize > 0)) return whole;
    const Vector2 centre = view->transform().position().xy();
    const Vector2 half{targetOrthographicSize * targetAspectRatio.x / targetAspectRatio.y,
                       targetOrthographicSize};
    // Opposite corners of the target view; min and max below put them in order, then clip them to
    // the viewport, since a zoomed view can reach past it.
    const platform::Vector3 a = view->worldToScreenPoint({centre.x - half.x, centre.y - half.y, 0});
    const platform::Vector3 b = view->worldToScreenPoint({centre.x + half.x, centre.y + half.y, 0});
    const Rect viewport = view->pixelRect();
    const float x0 = std::max(std::min(a.x, b.x), viewport.x);
    const float y0 = std::max(std::min(a.y, b.y), viewport.y);
    const float x1 = std::min(std::max(a.x, b.x), viewport.x + viewport.width);
    const float y1 = std::min(std::max(a.y, b.y), viewport.y + viewport.height);
    // No overlap with the viewport leaves nothing framed, so the whole screen is returned.
    if (x1 <= x0 || y1 <= y0) return whole;
    return {x0, y0, x1 - x0, y1 - y0};
}
