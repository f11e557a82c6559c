// The balls in play: every enabled ball's Damager. When the last one leaves, the level is lost.
#pragma once

#include "gameplay/Damager.h"
#include "shared/ListAsset.h"

namespace Game {

class DamagerList : public ListAsset<Damager> {
public:
    // Destroys (at the end of the frame) the object of every listed damager, last first,
    // then empties the list.
    void DestroyAll();
};

} // namespace Game
