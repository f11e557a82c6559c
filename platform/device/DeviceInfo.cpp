// Device model, identifier and platform kind from SDL and uname, with test overrides.
#include "platform/device/DeviceInfo.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>

#include <cstring>

namespace platform {

namespace {

// An empty member means that the real answer is used; each answer is replaced independently of the
// others.
struct Overrides {
    std::optional<std::string> model;
    std::optional<std::string> identifier;
    std::optional<bool> android;
};

// The one shared set, created on first use, so an override set during static initialisation finds
// it ready.
Overrides& overrides() {
    static Overrides values;
    return values;
}

} // namespace

std::string DeviceInfo::model() {
    if (overrides().model) return *overrides().model;
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    // Gives the hardware name first, then the system: "x86_64 Linux".
    return std::string(name.machine) + " " + name.sysname;
}

std::string DeviceInfo::uniqueIdentifier() {
    if (overrides().identifier) return *overrides().identifier;
    // Desktop systems give applications no device identifier they may rely on.
    return NoIdentifier;
}

bool DeviceInfo::isAndroid() {
    if (overrides().android) return *overrides().android;
    return std::strcmp(SDL_GetPlatform(), "Android") == 0;
}

bool DeviceInfo::isDesktop() {
    // Asking through isAndroid() lets its override count here too: with Android forced on, a Linux
    // machine is no longer a desktop.
    return !isAndroid() && std::strcmp(SDL_GetPlatform(), "iOS") != 0;
}

// Passing nullopt removes this override alone.
void DeviceInfo::overrideModel(std::optional<std::string> model) {
    overrides().model = std::move(model);
}

void DeviceInfo::overrideUniqueIdentifier(std::optional<std::string> identifier) {
    overrides().identifier = std::move(identifier);
}

void DeviceInfo::overrideAndroid(std::optional<bool> android) {
    overrides().android = android;
}

void DeviceInfo::clearOverrides() {
    // Assigning a fresh set drops all three overrides together.
    overrides() = {};
}

} // namespace platform
