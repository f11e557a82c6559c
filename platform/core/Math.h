// Small value types shared by every layer: vectors, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// A pair of floats passed by value. The plain operators return a new vector, while the compound
// ones change this one and return it for chaining.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison per component, with no tolerance: results of different calculations may
    // differ in the last bit and compare unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths, but the limit must be squared too: (3, 4)
    // gives 25, to be tested against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so
        // callers can't assume a result of length 1. (3, 4) gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15. Clamp t first if overshoot is
    // unwanted.
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit: a Vector2 can be passed wherever a Vector3 is expected, landing
    // at z = 0. The way back drops z and has to be spelled out with xy().
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    // z counts here and in distance(), so two points that coincide on screen but differ in depth
    // are still apart. Use xy() first for a planar distance.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // Same cutoff as Vector2: too short a vector becomes zero.
        return m > 1e-5f ? *this / m : Vector3{};
    }
    // Multiplies component by component, unlike dot(), which sums the products: (2, 3, 4) and (5,
    // 6, 7) give (10, 18, 28).
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

// Linear RGBA, each channel 0..1.
struct Color {
    // Starts as opaque white, whereas a default Color32 is fully transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha along with the colour, and neither this nor the sum clamps, so channels may
    // leave 0..1 until fromColor() clamps them.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static constexpr Color lerp(Color x, Color y, float t) {
        // The difference is built by hand because Color has no subtraction. Its channels may be
        // negative, and t is not clamped.
        return x + (Color{y.r - x.r, y.g - x.g, y.b - x.b, y.a - x.a}) * t;
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// 8-bit RGBA as stored in textures.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 fromColor(Color c) {
        auto q = [](float v) {
            // Rounds half away from zero, as std::lround does, without the library call
            // (every drawn quad converts its colour every frame).
            const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
            // The cast truncates, which equals rounding down because x is never negative after the
            // clamp. 0.5 becomes 127.5, so whole is 127 and the remainder of 0.5 lifts it to 128.
            // At 1.0 the remainder is 0, so the result stops at 255 and fits the byte.
            const int whole = static_cast<int>(x);
            return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
};

// x and y are the corner with the smallest coordinates; the size extends from there in the
// positive direction.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool contains(Vector2 p) const {
        // Left and bottom edges are inside, right and top edges outside, so a point on the border
        // of two adjoining rectangles belongs to one of them. With x = 0 and width = 10, 0 is in
        // and 10 is out. A zero or negative size contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

namespace math {
constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
constexpr float clamp01(float v) {
    // NaN fails both comparisons and is returned unchanged.
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float inverseLerp(float a, float b, float v) {
    // An empty range gives 0 rather than a division by zero. The result is not clamped: between 10
    // and 20, 15 gives 0.5 and 25 gives 1.5. A reversed range works too.
    return a == b ? 0 : (v - a) / (b - a);
}
// Equal within a millionth of the larger magnitude (and a few of the smallest floats near 0).
inline bool approximately(float a, float b) {
    const float largest = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the values: 1000 and 1000.0005 count as equal, the limit being
    // about 0.001. The tiny floor lets 0 equal 0 under the strict comparison, but 1e-6 against 0
    // is still unequal, so this does not serve as a test for nearly zero.
    return std::fabs(b - a) < std::max(1e-6f * largest, 8 * std::numeric_limits<float>::denorm_min());
}
} // namespace math

} // namespace platform
