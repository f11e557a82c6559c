// The main scene: camera, walls and lane guides, the two flippers and the kicker pad, the
// drain zone, the level grid, the first ball, the game state and level progression, and the
// drag pad that drives the flippers.
//
// The field is 45 x 80 world units (one unit is one block at scale 1), centred on the
// origin: walls at x = +-22, the grid centred at (0.5, 10.5) and fitted to 40 units,
// the drain along the bottom edge, the flippers' pivots at y = -30. The camera shows the
// whole field on any screen shape.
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
constexpr platform::Vector2 GridCentre{0.5f, 10.5f};
constexpr float GridSize = 40.0f;
constexpr float DrainY = -41.0f;
constexpr platform::Vector2 LeftFlipperPivot{-10.5f, -30.0f};
constexpr platform::Vector2 RightFlipperPivot{10.5f, -30.0f};
constexpr platform::Vector2 BallSpawn{-19.0f, -17.0f};
constexpr platform::Vector2 KickerCentre{16.5f, -13.0f};
} // namespace field

// The camera's half-height that shows the whole field at this screen aspect (width / height).
float fieldOrthographicSize(float aspect);

// The block: a 1 x 1 quad coloured through its property override, a box collider on the
// "Block" layer, the damage chain (the first hit scores and breaks it), a break effect, and a
// spawner that may release an extra ball with the shared spawn chance.
const platform::Template& blockTemplate(platform::Engine& engine, const GameData& data);

void buildMainScene(platform::Engine& engine, const GameData& data);

} // namespace content
