// The play field's colours and its rewards for the eye, as an editor would author them:
// the gradient background (a gradient of the configuration at every level start) and the
// ground, the win's burst and camera kick, a floating label and a punch of the level bar at
// every break, the level bar's colour by progress, and the colour-tuning panel behind a
// debug key (game time stands still while it is open).
#pragma once

#include <memory>

namespace platform {
class Engine;
class Material;
class SceneObject;
} // namespace platform

namespace content {

struct GameData;

// The key that opens and closes the colour-tuning panel in the main scene.
constexpr int ColorTuningKey = 'c';

// The material every wall shares; the colour-tuning panel changes its colour.
std::shared_ptr<platform::Material> wallsMaterial();
// The background (behind everything) and the ground (under the flippers' lanes).
void buildBackdrop(platform::Engine& engine, const GameData& data);
// The level bar's fill colour by progress and its punches; `bar` is the bar's object.
void addLevelBarFeedback(platform::SceneObject& bar, const GameData& data);
// The win's burst and kick, the breaks' labels and punches, the colour-tuning panel. Call
// after the camera, the walls, the backdrop, the game state and the interface exist.
void buildFeedback(platform::Engine& engine);

} // namespace content
