// What the platform tells about the device itself: its model text, its unique identifier
// ("n/a" where the platform has none, as on desktop systems) and whether it runs Android.
// Tests and tools replace the answers with the override calls.
#pragma once

#include <optional>
#include <string>

namespace platform {

class DeviceInfo {
public:
    static constexpr const char* NoIdentifier = "n/a";

    // "iPhone14,2" on an iPhone, the maker and model on Android; the machine's hardware name
    // ("x86_64 Linux") elsewhere.
    static std::string model();
    // A stable identifier of this device, or "n/a" when the platform gives none.
    static std::string uniqueIdentifier();
    static bool isAndroid();
    // A computer with a keyboard rather than a phone or a tablet: neither Android nor iOS.
    static bool isDesktop();

    static void overrideModel(std::optional<std::string> model);
    static void overrideUniqueIdentifier(std::optional<std::string> identifier);
    static void overrideAndroid(std::optional<bool> android);
    static void clearOverrides();
};

} // namespace platform
