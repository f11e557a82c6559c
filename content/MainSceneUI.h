// The main scene's interface as an editor would author it: one canvas over the camera's
// framed play field (reference 1080 x 1920, the field's own shape, so every screen sits on the
// field as on a 9:16 phone) with its interface manager and click sound, the main panel with
// the level bar with the level's score and the pause, settings and yard buttons, the yard,
// and the win, lose, pause, settings, streak, leave and rating popups.
#pragma once

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace Game::Scene::MainScene {
class MainSceneManager;
namespace UI {
class MainSceneUIManager;
}
} // namespace Game::Scene::MainScene

class Camera2DResizer;

namespace content {

struct GameData;

// Builds the interface over the play field that `framing` frames and hands its manager to the
// scene manager (call inside the scene's build scope, after the scene manager was added).
Game::Scene::MainScene::UI::MainSceneUIManager&
buildMainSceneUI(platform::Engine& engine, const GameData& data,
                 Game::Scene::MainScene::MainSceneManager& scene, const Camera2DResizer& framing);

} // namespace content
