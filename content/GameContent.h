// Assembles the game: the engine's services, the data assets, and the two scenes
// ("InitScene", "MainScene") built from the authored files under assets/.
#pragma once

#include <memory>

namespace platform {
class Engine;
}

namespace Game {
class GameConfig;
class GameDatas;
class IntVariable;
struct GameAssets;
} // namespace Game

namespace content {

// The data assets shared by every scene, as an editor would reference them.
struct GameData {
    std::shared_ptr<Game::GameConfig> config;
    std::shared_ptr<Game::GameAssets> assets;
    std::shared_ptr<Game::GameDatas> datas;
    // Shared variables of the main scene.
    std::shared_ptr<Game::IntVariable> blockCount; // blocks of the current level's grid
};

// Installs the services and registers the scenes; start with engine.loadScene(0).
std::shared_ptr<GameData> installGame(platform::Engine& engine);

// Builds the start-up scene's objects in the order the program relies on:
// loading screen, application object, start-up scene manager.
void buildInitScene(platform::Engine& engine, const GameData& data);

} // namespace content
