// The start-up scene's consent panel: hidden, reached only when something shows it; its
// accept button stores the consent and continues start-up.
#pragma once

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace Game::InitScene {
class InitSceneManager;
}

namespace content {

// Builds the panel and hands it to the start-up scene manager; returns the panel's
// (inactive) object.
platform::SceneObject& buildConsentPanel(platform::Engine& engine,
                                         Game::InitScene::InitSceneManager& manager);

} // namespace content
