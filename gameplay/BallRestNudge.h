// Keeps a ball from resting: one that stays almost still for RestSeconds anywhere in the
// field (in a corner, on a held flipper, on a ledge of blocks) gets a small push up and to
// a side, so play goes on without the player having to find it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody2D.h"

namespace Game {

class BallRestNudge : public platform::Component {
public:
    BallRestNudge() : Component(platform::TickFixedUpdate) {}

    platform::Ref<platform::Rigidbody2D> m_body;
    float m_restSeconds = 3;
    float m_stillSpeed = 0.5f; // units per second: slower than this counts as still
    float m_impulse = 7;       // of the push, for a ball of mass 1

    // Game seconds this ball has been still, now.
    float stillFor() const { return m_still; }
    int nudges() const { return m_nudges; }

protected:
    void fixedUpdate() override;

private:
    float m_still = 0;
    int m_nudges = 0;
};

} // namespace Game
