// Ear clipping plus Hertel-Mehlhorn merging. Outlines here are small (a collider's points),
// so the quadratic steps are cheaper than anything cleverer.
#include "platform/physics/detail/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::physics_detail {

namespace {

// Turns an outline into convex pieces. convexPieces cleans it, returns it whole if it is already
// convex and small enough, and otherwise cuts it into triangles and merges neighbours greedily.
// Pieces are lists of indices into the cleaned outline, so shared edges are found by comparing
// integers, and pick turns them back into points. The corner tests rely on the counter-clockwise
// winding set by cleanOutline, where a positive cross product is a left turn.
float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Distance of p from the line through a and b.
float distanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float length = ab.magnitude();
    // When a and b coincide there is no line to divide by, so the distance to that point is used.
    if (length < 1e-12f) return (p - a).magnitude();
    return std::abs(cross(ab, p - a)) / length;
}

bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Expects a counter-clockwise triangle. Points on an edge count as inside, so an outline
    // corner touching a candidate ear blocks it.
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

Outline pick(const Outline& points, const std::vector<size_t>& indices) {
    Outline out;
    out.reserve(indices.size());
    for (size_t i : indices)
        out.push_back(points[i]);
    return out;
}

std::vector<std::vector<size_t>> triangulate(const Outline& p, float minTwiceArea) {
    std::vector<size_t> ring(p.size());
    std::iota(ring.begin(), ring.end(), size_t{0});
    std::vector<std::vector<size_t>> triangles;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        size_t ear = m;
        for (size_t k = 0; k < m && ear == m; ++k) {
            size_t a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            // The cross product is twice the triangle's area: (0,0), (2,0), (2,2) gives 4 for an
            // area of 2. Hence the threshold is a doubled area too.
            if (cross(p[b] - p[a], p[c] - p[b]) <= minTwiceArea) continue; // reflex or flat corner
            bool blocked = false;
            for (size_t j : ring) {
                if (j == a || j == b || j == c) continue;
                if (inTriangle(p[j], p[a], p[b], p[c])) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked) ear = k;
        }
        if (ear == m) {
            // No clean ear: the outline crosses itself or is degenerate. Cut the most convex
            // corner (or, with none, drop the flattest one) so the loop always progresses.
            float best = -INFINITY;
            for (size_t k = 0; k < m; ++k) {
                size_t a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
                float turn = cross(p[b] - p[a], p[c] - p[b]);
                if (turn > best) {
                    best = turn;
                    ear = k;
                }
            }
            // Even the best corner has no usable area, so it leaves the ring without producing a
            // triangle. The ring shrinks on every pass either way, which guarantees the loop ends.
            if (best <= minTwiceArea) {
                ring.erase(ring.begin() + static_cast<long>(ear));
                continue;
            }
        }
        triangles.push_back({ring[(ear + m - 1) % m], ring[ear], ring[(ear + 1) % m]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    // The last three corners face the same area test, so a flat remainder adds no triangle.
    if (ring.size() == 3 && cross(p[ring[1]] - p[ring[0]], p[ring[2]] - p[ring[1]]) > minTwiceArea)
        triangles.push_back(ring);
    return triangles;
}

// Joins two pieces sharing the edge a->b (in `first`) / b->a (in `second`); empty when they share none.
std::vector<size_t> joinAlongSharedEdge(const std::vector<size_t>& first, const std::vector<size_t>& second) {
    const size_t n = first.size(), m = second.size();
    for (size_t i = 0; i < n; ++i) {
        size_t a = first[i], b = first[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            // Both pieces wind the same way, so a shared edge runs in opposite directions in them.
            // {0,1,2} and {0,2,3} meet at 2->0 and 0->2 and join to {0,1,2,3}.
            if (second[j] != b || second[(j + 1) % m] != a) continue;
            std::vector<size_t> joined;
            joined.reserve(n + m - 2);
            for (size_t k = 0; k < n; ++k)
                joined.push_back(first[(i + 1 + k) % n]); // b ... a
            for (size_t k = 2; k < m; ++k)
                joined.push_back(second[(j + k) % m]); // after a, up to before b
            return joined;
        }
    }
    return {};
}

} // namespace

float signedArea(const Outline& points) {
    double twice = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % n];
        // Shoelace sum, positive for counter-clockwise outlines and 0 for an empty one. Doubles
        // limit the loss when large products far from the origin nearly cancel.
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

Outline cleanOutline(const Outline& points, float weld) {
    Outline out;
    out.reserve(points.size());
    for (const Vector2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Compares with the last point kept, not the last one read, so a run of tiny steps is
        // thinned out rather than dropped whole.
        if (!out.empty() && (p - out.back()).sqrMagnitude() < weld * weld) continue;
        out.push_back(p);
    }
    // A path that repeats its first point to close itself loses the repeat here, since the closing
    // edge is implied.
    while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() < weld * weld)
        out.pop_back();
    if (signedArea(out) < 0) std::reverse(out.begin(), out.end());
    // Straight-angle corners and hair-thin spikes only waste polygon vertices.
    bool changed = true;
    // Removing a corner gives its neighbours a new line to be measured against, so passes repeat
    // until one removes nothing.
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            size_t n = out.size();
            const Vector2& prev = out[(i + n - 1) % n];
            const Vector2& next = out[(i + 1) % n];
            if (distanceToLine(out[i], prev, next) < weld * 0.5f) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
                // Tests the same slot again, now holding the next point. At i = 0 the unsigned
                // index wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (out.size() < 3) out.clear();
    return out;
}

bool isConvex(const Outline& ccw) {
    const size_t n = ccw.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        Vector2 e1 = ccw[(i + 1) % n] - ccw[i];
        Vector2 e2 = ccw[(i + 2) % n] - ccw[(i + 1) % n];
        // Scaling by both edge lengths makes this a limit on the sine of the turn, so rounding on
        // nearly straight corners passes at any size.
        if (cross(e1, e2) < -1e-6f * (e1.magnitude() * e2.magnitude())) return false;
    }
    return true;
}

std::vector<Outline> convexPieces(const Outline& points, int maxVertices, float weld) {
    const Outline outline = cleanOutline(points, weld);
    if (outline.size() < 3) return {};
    const float minArea = weld * weld;
    if (std::abs(signedArea(outline)) < minArea) return {};
    if (static_cast<int>(outline.size()) <= maxVertices && isConvex(outline)) return {outline};

    // Far below minArea on purpose: with a weld of 0.01, minArea is 1e-4 and this is 2e-7. Slivers
    // survive to be merged into neighbours, and those still thin are dropped at the end.
    std::vector<std::vector<size_t>> pieces = triangulate(outline, 2 * minArea * 1e-3f);
    // Merge neighbours while the union stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<size_t> joined = joinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty()) continue;
                // Only a cleaned copy is judged. The stored piece keeps its straight corners,
                // because another piece may share an edge ending there and would no longer match.
                Outline shape = cleanOutline(pick(outline, joined), weld);
                if (shape.size() < 3 || static_cast<int>(shape.size()) > maxVertices || !isConvex(shape))
                    continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                // Ends both loops, as the erase shifted the later pieces, and starts the search
                // again. Each merge leaves one piece fewer, so this terminates.
                merged = true;
            }
        }
    }

    std::vector<Outline> out;
    for (const auto& piece : pieces) {
        Outline shape = cleanOutline(pick(outline, piece), weld);
        if (shape.size() < 3 || std::abs(signedArea(shape)) < minArea) continue;
        if (static_cast<int>(shape.size()) > maxVertices) {
            // Cannot happen for triangles and checked merges; split as a fan to stay safe.
            for (size_t k = 1; k + 1 < shape.size(); k += static_cast<size_t>(maxVertices - 2)) {
                // Each fan starts at corner 0 and shares one more corner with the fan before. Ten
                // corners with a limit of 8 give 0 to 7, then 0, 7, 8, 9.
                Outline fan{shape[0]};
                for (size_t q = k; q < shape.size() && fan.size() < static_cast<size_t>(maxVertices); ++q)
                    fan.push_back(shape[q]);
                if (fan.size() >= 3) out.push_back(std::move(fan));
            }
            continue;
        }
        out.push_back(std::move(shape));
    }
    return out;
}

} // namespace platform::physics_detail
