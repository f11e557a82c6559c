/*
 * Copies the points on every update, and leaves the edge alone while either reference is empty.
 */
#include "gameplay/ConvertPolygonToEdge.h"

namespace Game {

void ConvertPolygonToEdge::update() {
    platform::PolygonCollider2D* polygon = polygonCollider.get();
    platform::EdgeCollider2D* edge = edgeCollider.get();
    if (polygon && edge) edge->setPoints(polygon->points());
}

} // namespace Game
