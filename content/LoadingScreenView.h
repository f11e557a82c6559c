// The loading screen's authored view: a full-screen overlay canvas with the splash
// (front image over a back image), a loader animation and a text line.
#pragma once

namespace platform {
class Engine;
class SceneObject;
class Texture;
} // namespace platform

#include <memory>

namespace content {

platform::SceneObject& buildLoadingScreen(platform::Engine& engine);
// The splash picture, drawn in code: the game's name in blocks over a dusk gradient.
std::shared_ptr<platform::Texture> makeSplashPicture(int width, int height);

} // namespace content
