// A gravity well: every ball in play whose centre is within `radius` of the well is pulled
// towards its centre (`pull`, in field units per second squared) and falls lighter near the
// well's height, through a SetGravity2DPosition the well gives the ball while it is inside
// (its curve takes up to `lift` off the gravity scale, most at the well's own height). A
// ball that leaves gets its own gravity scale back. The pull stays under the ball's lightest
// fall, so no ball is held for ever.
#pragma once

#include "gameplay/DamagerList.h"
#include "gameplay/SetGravity2DPosition.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <vector>

namespace Game {

class GravityWell : public platform::Component {
public:
    GravityWell() : Component(platform::TickFixedUpdate) {}

    std::shared_ptr<DamagerList> m_balls;
    float radius = 5;
    float pull = 7;
    float lift = 0.4f;

    // The balls inside the well now.
    int holding() const { return static_cast<int>(m_inside.size()); }

protected:
    void fixedUpdate() override;
    void onDisable() override;

private:
    struct Held {
        platform::Ref<platform::SceneObject> ball;
        platform::Ref<SetGravity2DPosition> gravity;
        float ownGravity; // the ball's gravity scale before it came in, given back when it leaves
    };
    Held& take(platform::SceneObject& ball, platform::Rigidbody2D& body);
    static void release(Held& held);

    std::vector<Held> m_inside;
};

} // namespace Game
