// Which way the screen is turned, read from the display (or the configured screen when
// there is none). A display may be told what its platform reports, so a run can stand for a
// phone held upside down or a moment when the platform does not know.
#pragma once

namespace platform {

class Engine;

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

const char* screenOrientationName(ScreenOrientation orientation);
// Portrait when the screen is at least as tall as it is wide, LandscapeLeft when wider,
// Unknown for an empty screen; a display's reported orientation wins.
ScreenOrientation screenOrientation(const Engine& engine);

} // namespace platform
