// The gameplay half of the authored content: physics layers and gravity, the main scene's
// shared variables, and the ball template (registered as the game's ballTemplate).
#pragma once

#include "platform/physics/Physics2D.h"

#include <memory>

namespace platform {
class Engine;
class Template;
class Texture;
} // namespace platform

namespace content {

struct GameData;

namespace layers {
constexpr int Ball = 8;
constexpr int Block = 9;
constexpr int Wall = 10;
} // namespace layers

namespace tuning {
// The gravity before the first level's own (assets/config/GameConfig.json, "difficulty").
constexpr float Gravity = -16;
constexpr float BallRadius = 0.6f;
constexpr float BallBounciness = 0.7f;
constexpr float BlockBounciness = 0.6f;
constexpr float WallBounciness = 0.7f;
// Flipper: rest and raised angles (degrees, the left flipper; the right one mirrors them),
// swing speed (timer units per second) and arm length.
constexpr float FlipperRestAngle = -25;
constexpr float FlipperRaisedAngle = 30;
constexpr float FlipperSpeed = 16;
// A press sooner than this after the last one on its side swings slower (Flipper).
constexpr float FlipperRecharge = 2.0f;
constexpr float FlipperLength = 10;
constexpr float FlipperThickness = 1.2f;
constexpr float PivotCapRadius = 1.0f;
} // namespace tuning

// A soft-edged white disc, tinted by its renderer's colour (the ball, the pivot caps).
std::shared_ptr<platform::Texture> discPicture(int side);

// Layers, gravity, variables, the ball template and the gameplay context; once per engine.
void installGameplay(platform::Engine& engine, GameData& data);

// The ball: a bullet body with a circle collider, BallScript, Damager (blocks) and
// DamagerAddList (the balls in play).
const platform::Template& ballTemplate(platform::Engine& engine, const GameData& data);

} // namespace content
