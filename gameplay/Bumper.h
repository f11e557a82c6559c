// A bumper: every ball that hits it is kicked away along the contact's normal, through the
// bumper's AddForce (its box of directions narrowed to that normal, its force the kick).
#pragma once

#include "gameplay/AddForce.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Game {

class Bumper : public platform::Component {
public:
    platform::Ref<AddForce> m_kick;

    // Kicks counted since creation.
    int kicks() const { return m_kicks; }

    void onCollisionEnter2D(const platform::Collision2D& collision) override;

private:
    int m_kicks = 0;
};

} // namespace Game
