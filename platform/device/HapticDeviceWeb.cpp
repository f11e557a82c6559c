// The browser's vibration (navigator.vibrate) as the haptic device, where the browser has one.
// It takes a duration only: any strength above zero vibrates.
#include "platform/device/HapticDevice.h"

#include <emscripten.h>

namespace platform {

namespace {

// clang-format off
EM_JS(int, browserCanVibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });
EM_JS(int, browserVibrate, (int milliseconds), { return navigator.vibrate(milliseconds) ? 1 : 0; });
// clang-format on

class BrowserVibration : public HapticDevice {
public:
    bool rumble(float strength, int milliseconds) override {
        return browserVibrate(strength > 0 ? milliseconds : 0) != 0;
    }
    std::string name() const override { return "navigator.vibrate"; }
};

} // namespace

std::unique_ptr<HapticDevice> HapticDevice::openFirst() {
    if (!browserCanVibrate()) return nullptr;
    return std::make_unique<BrowserVibration>();
}

} // namespace platform
