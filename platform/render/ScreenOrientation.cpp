// The orientation follows the screen's shape unless the display was told otherwise.
#include "platform/render/ScreenOrientation.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"

namespace platform {

const char* screenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case ScreenOrientation::Unknown:
        break;
    }
    // Reached for Unknown and also for a value outside the enumerators, such as a cast integer, so
    // the result is never null.
    return "Unknown";
}

ScreenOrientation screenOrientation(const Engine& engine) {
    // A display's answer is final, even when it is Unknown; the configured size counts only when
    // the engine has no display.
    if (const Display* display = engine.service<Display>()) return display->orientation();
    return orientationOfSize(engine.options().screenWidth, engine.options().screenHeight);
}

} // namespace platform
