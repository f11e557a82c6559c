// The main scene: camera, walls and lane guides, the two flippers and the kicker pad, the
// drain zone, the level grid, the first ball, the game state and level progression, and the
// drag pad that drives the flippers.
//
// The field is 45 x 80 world units (one unit is one block at scale 1), centred on the
// origin: walls at x = +-22, the top wall's face at y = 28.5 (under the level bar), the
// grid centred at (0.5, 8) and fitted to 34 units, the drain along the bottom edge, the
// flippers' pivots at y = -30. The camera frames the field at 9:16 on any screen shape, and
// the interface lays out over that frame.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class Engine;
class Template;
} // namespace platform

namespace content {

struct GameData;

namespace field {
constexpr float HalfWidth = 22.5f;
constexpr float HalfHeight = 40.0f;
constexpr float WallX = 22.0f;
constexpr float WallThickness = 1.0f;
// The top wall's lower face: below the level bar on every screen shape.
constexpr float TopY = 28.5f;
constexpr platform::Vector2 GridCentre{0.5f, 8.0f};
constexpr float GridSize = 34.0f;
constexpr float DrainY = -41.0f;
constexpr platform::Vector2 LeftFlipperPivot{-10.5f, -30.0f};
constexpr platform::Vector2 RightFlipperPivot{10.5f, -30.0f};
// Serves drop from above the picture, up to ServeSpread to either side: the ball falls
// through the picture and reaches the flippers after a first touch had time to come.
constexpr platform::Vector2 BallSpawn{0.5f, 26.5f};
constexpr float ServeSpread = 5.0f;
constexpr platform::Vector2 KickerCentre{16.5f, -13.0f};
} // namespace field

// The block: a 1 x 1 quad coloured through its property override, a box collider on the
// "Block" layer, the damage chain (the first hit scores and breaks it), a break effect made
// when it breaks, and a spawner that may release an extra ball with the shared spawn chance.
// One scene object: a level holds thousands of blocks, and most never break.
const platform::Template& blockTemplate(platform::Engine& engine, const GameData& data);

void buildMainScene(platform::Engine& engine, const GameData& data);

} // namespace content
