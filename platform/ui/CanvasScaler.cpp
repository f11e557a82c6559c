/*
 * Works out the screen pixels per canvas unit from the mode and the reference resolution. Each
 * setter has the canvas on the same object rewrite its local scale, and that canvas calls back
 * into computeScaleFactor while the scaler is enabled.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace platform {

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
    m_uiScaleMode = mode;
    refreshCanvas();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
    m_referenceResolution = resolution;
    refreshCanvas();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    m_screenMatchMode = mode;
    refreshCanvas();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = math::clamp01(match);
    refreshCanvas();
}

void CanvasScaler::setScaleFactor(float factor) {
    m_scaleFactor = factor > 0 ? factor : 1;
    refreshCanvas();
}

float CanvasScaler::computeScaleFactor(Vector2 screen) const {
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    // Guards the divisions and the logarithms below against zero and negative sizes.
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float widthRatio = screen.x / m_referenceResolution.x;
    float heightRatio = screen.y / m_referenceResolution.y;
    // For 1920 by 1080 against 800 by 600 the ratios are 2.4 and 1.8: Expand gives 1.8, Shrink
    // 2.4, and a match of 0.5 about 2.08.
    switch (m_screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Blending in log space makes a match of 0.5 the geometric mean of the two ratios.
        float logWeighted = math::lerp(std::log2(widthRatio), std::log2(heightRatio), m_matchWidthOrHeight);
        return std::pow(2.0f, logWeighted);
    }
    }
}

void CanvasScaler::refreshCanvas() {
    // An inactive canvas is left alone; its onEnable applies the scale later.
    if (!sceneObject().activeInHierarchy()) return;
    if (Canvas* canvas = sceneObject().getComponent<Canvas>()) canvas->applyScale();
}

} // namespace platform
