// The seam through which engine-layer code asks Android's Java side for a string: create an
// object of a Java class and call one of its string-returning methods. Off Android there is
// no Java side, and every call answers nothing.
#pragma once

#include <optional>
#include <string>

namespace platform {

class AndroidJavaBridge {
public:
    // `className` with a constructor without arguments, `method` without arguments returning
    // a java.lang.String. None when the object or the method is not there, or off Android.
    static std::optional<std::string> callStringMethod(const std::string& className,
                                                       const std::string& method);
};

} // namespace platform
