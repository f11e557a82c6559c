// Small list and geometry helpers: layer-mask tests, nearest points in a path,
// stepping along a path, 3D-to-2D conversions and mesh surface area.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Game {

class DorranUtils {
public:
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    // True when bit `layer` of the mask is set; layers outside 0..31 are never included.
    static bool Includes(std::int32_t layerMask, int layer);

    static Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }

    // offset + the index of the element nearest to `other` (the earlier one on a tie); 0 when empty.
    static int GetClosestIndex(std::span<const Vector3> vector3s, Vector3 other, int offset);

    // The element `offset` places after the nearest one; an index outside the list becomes 0.
    // (0, 0, 0) when empty.
    static Vector3 GetClosestPosition(std::span<const Vector3> vector3s, Vector3 other, int offset);

    // The element after currentIndex + offset; past the end, the element at `offset`.
    static Vector3 GetNext(std::span<const Vector3> vector3s, int currentIndex, int offset);
    // The element before currentIndex + offset; before the start, the last element.
    // (0, 0, 0) wherever no element exists (an empty list, an offset beyond the list).
    static Vector3 GetPrevious(std::span<const Vector3> vector3s, int currentIndex, int offset);

    // (x, z) of each element, in order.
    static std::vector<Vector2> ToVector2ArrayKeepZ(std::span<const Vector3> vector3s);
    static Vector2 GetV3YfromV2(Vector3 v) { return {v.x, v.y}; }
    static Vector2 GetV3ZfromV2(Vector3 v) { return {v.x, v.z}; }

    // Sum of the triangle areas; the triangle list holds vertex indices three at a time.
    // Triangles with an index outside the vertex list are skipped with a warning.
    static float CalculateSurfaceArea(std::span<const Vector3> vertices, std::span<const int> triangles);

private:
    static int ClosestIndex(std::span<const Vector3> vector3s, Vector3 other);
};

} // namespace Game
