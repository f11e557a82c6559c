// Off Android there is no Java virtual machine to ask; an Android build supplies the JNI calls here.
#include "platform/device/AndroidJavaBridge.h"

namespace platform {

std::optional<std::string> AndroidJavaBridge::callStringMethod(const std::string&, const std::string&) {
    return std::nullopt;
}

} // namespace platform
