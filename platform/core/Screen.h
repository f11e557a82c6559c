// The screen as the frame loop sees it: its size, the events it reports, and the frame it
// clears, saves and presents. The engine layer above this folder says what a screen is
// (platform/render/Display.h) and opens it for the engine (EngineOptions::openScreen).
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <vector>

namespace platform {

// What the platform reported since the last pump.
struct ScreenEvents {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    bool quit = false;
    int pauseChange = 0; // +1 went to the background, -1 came back
};

class Screen {
public:
    virtual ~Screen() = default;

    // True for a window (real time), false for a headless screen (simulated time).
    virtual bool isWindow() const = 0;
    // The drawing size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Raised with the new width and height whenever the screen changes size.
    Event<int, int> onSizeChanged;

    virtual ScreenEvents pumpEvents() = 0;
    virtual void clear(Color color) = 0;
    // Saves the frame being drawn; called after drawing and before present().
    virtual bool saveScreenshot(const std::filesystem::path& path) = 0;
    virtual void present() = 0;
};

} // namespace platform
