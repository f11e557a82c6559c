// The main scene's interface as an editor would author it: one canvas (reference
// 1080 x 1920, matching width and height half each, so 9:16 and 3:4 screens both keep
// every screen whole) with its interface manager and click sound, the main panel with
// the level bar and the pause and settings buttons, and the win, lose, pause, settings,
// leave and rating popups.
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

namespace content {

struct GameData;

// Builds the interface and hands its manager to the scene manager (call inside the
// scene's build scope, after the scene manager was added).
Game::Scene::MainScene::UI::MainSceneUIManager&
buildMainSceneUI(platform::Engine& engine, const GameData& data,
                 Game::Scene::MainScene::MainSceneManager& scene);

} // namespace content
