// Removal actions offered for binding to contact or button events (deferred to the end of
// the frame, as every destruction is).
#pragma once

#include "platform/core/Component.h"

namespace Game {

class Destroy : public platform::Component {
public:
    void DestroySceneObject();
    void DestroyOther2D(const platform::Collision2D& collision);
    void DestroyOther2D(platform::Collider2D& collider);
};

} // namespace Game
