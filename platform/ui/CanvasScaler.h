// Sets the scale factor of the canvas beside it: constant, or scaled with the canvas's screen
// area (the screen, or the part of it the canvas lays out in) against a reference resolution,
// matching its width, its height or a blend of both.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;

    ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    void setUiScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void setScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height; between, the logarithms of both ratios blend.
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void setMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float factor);

    float computeScaleFactor(Vector2 screen) const;

protected:
    void onEnable() override { refreshCanvas(); }
    void onDisable() override { refreshCanvas(); }

private:
    void refreshCanvas();

    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 m_referenceResolution{800, 600};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0;
    float m_scaleFactor = 1;
};

} // namespace platform
