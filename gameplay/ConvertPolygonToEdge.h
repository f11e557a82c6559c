// Keeps an edge collider in step with a polygon collider: each frame the edge takes the
// polygon's first path as an open chain.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace Game {

class ConvertPolygonToEdge : public platform::Component {
public:
    ConvertPolygonToEdge() : Component(platform::TickUpdate) {}

    platform::Ref<platform::PolygonCollider2D> polygonCollider;
    platform::Ref<platform::EdgeCollider2D> edgeCollider;

protected:
    void update() override;
};

} // namespace Game
