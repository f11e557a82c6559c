// The 3D contact records that the contact relays name. This game has no 3D physics: they
// are declared so the relays keep all twelve notification kinds, and never raised.
#pragma once

namespace Game {

struct Collision {};
class Collider {};

} // namespace Game
