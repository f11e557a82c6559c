// Turns a Vector3Direction into a vector, in world axes or in an object's own axes.
#pragma once

#include "platform/core/Math.h"
#include "util/Vector3Direction.h"

namespace Game {

// An object's axes in world space.
struct TransformAxes {
    platform::Vector3 up{0, 1, 0};
    platform::Vector3 right{1, 0, 0};
    platform::Vector3 forward{0, 0, 1};
};

class Vector3Utility {
public:
    // Special gives the same as Back; values outside the enumeration give (0, 0, 0).
    static platform::Vector3 GetDirection(Vector3Direction direction);

    // The object's axis or its negation; Special and values outside the enumeration give (0, 0, 0).
    static platform::Vector3 GetTransformDirection(const TransformAxes& axes, Vector3Direction direction);

    // For any transform with up() and right() (and forward() if it has one; a 2D transform rotates
    // about the view axis, so its forward axis is the world's).
    template <class T>
    requires requires(const T& t) {
        platform::Vector3(t.up());
        platform::Vector3(t.right());
    }
    static platform::Vector3 GetTransformDirection(const T& transform, Vector3Direction direction) {
        TransformAxes axes{platform::Vector3(transform.up()), platform::Vector3(transform.right())};
        if constexpr (requires { platform::Vector3(transform.forward()); })
            axes.forward = platform::Vector3(transform.forward());
        return GetTransformDirection(axes, direction);
    }

    static platform::Vector3 AllValues(float value) { return {value, value, value}; }
};

} // namespace Game
