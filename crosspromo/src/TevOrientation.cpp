// The canvas covers the screen, so the screen's size change is the canvas's own.
#include "crosspromo/src/TevOrientation.h"

#include "crosspromo/TevLogs.h"

#include "platform/core/Engine.h"

#include <string>

namespace TevKit {

void TevOrientation::Init(std::function<void()> changeListener) {
    orientation = platform::screenOrientation(engine());
    onOrientationChange = std::move(changeListener);
}

void TevOrientation::onEnable() {
    m_sizeChanges =
        engine().onScreenSizeChanged.subscribe([this](int, int) { OnRectTransformDimensionsChange(); });
}

void TevOrientation::OnRectTransformDimensionsChange() {
    const platform::ScreenOrientation current = platform::screenOrientation(engine());
    if (current == platform::ScreenOrientation::Unknown) return;
    TevLogs::Log(std::string("TevOrientation : Orientation changed from ") +
                     platform::screenOrientationName(orientation) + " to " +
                     platform::screenOrientationName(current),
                 LogLevel::SOME_EVENTS);
    orientation = current;
    // A copy: the listener may rebuild the panel and, with it, whatever holds this one.
    std::function<void()> listener = onOrientationChange;
    if (listener) listener();
}

} // namespace TevKit
