// Conversions between the engine's vectors and Box2D's, shared by the physics sources.
#pragma once

#include "platform/core/Math.h"

#include <box2d/b2_math.h>

#include <cmath>

namespace platform::physics_detail {

inline b2Vec2 toB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace platform::physics_detail
