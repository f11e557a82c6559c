// Internal to the cross-promotion kit: sits on the kit's canvas and tells the displayer
// whenever the canvas changes size (the screen turned or the window was resized).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/ScreenOrientation.h"

#include <functional>

namespace TevKit {

class TevOrientation : public platform::Component {
public:
    std::function<void()> onOrientationChange;
    platform::ScreenOrientation orientation = platform::ScreenOrientation::Unknown;

    void Init(std::function<void()> changeListener);
    // The dimension-change handler: the canvas is the screen, so it runs on every size change.
    void OnRectTransformDimensionsChange();

protected:
    void onEnable() override;
    void onDisable() override { m_sizeChanges.reset(); }

private:
    platform::Subscription m_sizeChanges;
};

} // namespace TevKit
