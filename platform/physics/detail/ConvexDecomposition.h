// Splits a simple polygon outline (convex or concave, either winding) into convex pieces
// of at most a given number of vertices, as Box2D polygons need: ear clipping, then
// Hertel-Mehlhorn merging of the triangles back into larger convex pieces.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace platform::physics_detail {

using Outline = std::vector<Vector2>;

// Drops repeated points (closer than weld) and straight-angle points; the result winds
// counter-clockwise. Fewer than three points left means the outline has no area.
Outline cleanOutline(const Outline& points, float weld);

bool isConvex(const Outline& ccw);
float signedArea(const Outline& points);

// Convex, counter-clockwise pieces covering the outline. Pieces too thin to keep are left out;
// a self-intersecting outline gives a best-effort cover.
std::vector<Outline> convexPieces(const Outline& points, int maxVertices, float weld);

} // namespace platform::physics_detail
