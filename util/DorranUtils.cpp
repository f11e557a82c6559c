// List and geometry helpers.
#include "util/DorranUtils.h"

#include "platform/core/Log.h"

#include <string>

namespace Game {

namespace {

// Stateless helpers for layer masks, paths of points and meshes. The path lookups test indices
// with inRange, so a bad index leads to a fallback element or the zero vector instead of a read
// outside the span. ClosestIndex does the search for both nearest-point methods, which add the
// offset afterwards.
bool inRange(int index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

platform::Vector3 elementOrZero(std::span<const platform::Vector3> list, int index) {
    return inRange(index, list.size()) ? list[static_cast<size_t>(index)] : platform::Vector3{};
}

} // namespace

bool DorranUtils::Includes(std::int32_t layerMask, int layer) {
    if (layer < 0 || layer > 31) return false;
    // The shift binds tighter than the mask: for mask 5 and layer 2, 5 >> 2 is 1, so the bit is
    // set. The unsigned cast keeps layer 31 clear of sign handling.
    return (static_cast<std::uint32_t>(layerMask) >> layer & 1u) != 0;
}

int DorranUtils::ClosestIndex(std::span<const Vector3> vector3s, Vector3 other) {
    int best = 0;
    float bestDistance = 0;
    for (size_t i = 0; i < vector3s.size(); ++i) {
        // Squared distances sort in the same order as real ones, so no square root is needed.
        float distance = (vector3s[i] - other).sqrMagnitude();
        // The first element seeds the search; the strict comparison then keeps the earlier of two
        // equally near points.
        if (i == 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int DorranUtils::GetClosestIndex(std::span<const Vector3> vector3s, Vector3 other, int offset) {
    if (vector3s.empty()) return 0;
    // The sum is not checked against the list size, unlike in GetClosestPosition, so callers must
    // check it before indexing.
    return offset + ClosestIndex(vector3s, other);
}

platform::Vector3 DorranUtils::GetClosestPosition(std::span<const Vector3> vector3s, Vector3 other,
                                                  int offset) {
    if (vector3s.empty()) return {};
    int index = offset + ClosestIndex(vector3s, other);
    return vector3s[inRange(index, vector3s.size()) ? static_cast<size_t>(index) : 0];
}

platform::Vector3 DorranUtils::GetNext(std::span<const Vector3> vector3s, int currentIndex, int offset) {
    int index = currentIndex + offset + 1;
    // With 5 points, currentIndex 3 and offset 1, index 5 is out of range and the element at 1 is
    // returned.
    return elementOrZero(vector3s, inRange(index, vector3s.size()) ? index : offset);
}

platform::Vector3 DorranUtils::GetPrevious(std::span<const Vector3> vector3s, int currentIndex, int offset) {
    int index = currentIndex + offset - 1;
    // Only a negative index wraps to the end. For an empty list that gives -1, which elementOrZero
    // turns into the zero vector.
    return elementOrZero(vector3s, index < 0 ? static_cast<int>(vector3s.size()) - 1 : index);
}

std::vector<platform::Vector2> DorranUtils::ToVector2ArrayKeepZ(std::span<const Vector3> vector3s) {
    std::vector<Vector2> out;
    out.reserve(vector3s.size());
    for (const Vector3& v : vector3s)
        out.push_back({v.x, v.z});
    return out;
}

float DorranUtils::CalculateSurfaceArea(std::span<const Vector3> vertices, std::span<const int> triangles) {
    double sum = 0;
    int skipped = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        if (!inRange(ia, vertices.size()) || !inRange(ib, vertices.size()) || !inRange(ic, vertices.size())) {
            ++skipped;
            continue;
        }
        Vector3 a = vertices[static_cast<size_t>(ia)];
        Vector3 ab = vertices[static_cast<size_t>(ib)] - a;
        Vector3 ac = vertices[static_cast<size_t>(ic)] - a;
        Vector3 cross{ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z, ab.x * ac.y - ab.y * ac.x};
        // The cross product's length is twice the triangle's area, so the sum is halved once at
        // the end. Edges (2, 0, 0) and (0, 0, 3) give length 6, area 3.
        sum += cross.magnitude();
    }
    if (skipped > 0)
        platform::Log::warning("DorranUtils.CalculateSurfaceArea: skipped " + std::to_string(skipped) +
                               " triangle(s) with a vertex index outside the mesh");
    return static_cast<float>(sum * 0.5);
}

} // namespace Game
