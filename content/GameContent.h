// Assembles the game: the engine's services, the data assets, and the two scenes
// ("InitScene", "MainScene") built from the authored files under assets/.
#pragma once

#include "content/autoplay/BotKind.h"

#include <memory>

namespace platform {
class Engine;
}

namespace Game {
class GameConfig;
class GameDatas;
class IntVariable;
class IntVariableRatio;
class DamagerList;
class ActionEvent;
struct GameAssets;
} // namespace Game

namespace content {

// The data assets shared by every scene, as an editor would reference them.
struct GameData {
    std::shared_ptr<Game::GameConfig> config;
    std::shared_ptr<Game::GameAssets> assets;
    std::shared_ptr<Game::GameDatas> datas;
    // Shared variables of the main scene.
    std::shared_ptr<Game::IntVariable> blockCount;    // blocks of the current level's grid
    std::shared_ptr<Game::IntVariable> levelPoints;   // what the blocks are worth together
    std::shared_ptr<Game::IntVariable> score;         // of the current level; wins at levelPoints
    std::shared_ptr<Game::IntVariable> shownScore;    // the level's score as the player sees it
    std::shared_ptr<Game::IntVariable> level;         // the level number shown to the player
    std::shared_ptr<Game::IntVariable> spawnChance;   // percent chance that a break spawns a ball
    std::shared_ptr<Game::IntVariableRatio> progress; // score / levelPoints
    std::shared_ptr<Game::DamagerList> damagerList;   // the balls in play
    std::shared_ptr<Game::ActionEvent> flipperPress;  // the drag pad's press and release
    std::shared_ptr<Game::ActionEvent> flipperRelease;
    // Main scene option: a bot that plays the flippers and presses the popups' buttons.
    bool autoplay = false;
    BotKind bot = BotKind::Aimed; // which bot, when autoplay is on
    // > 0: the first main scene starts at this level, written to the save as a real level
    // change would be (for designers and tests); used once.
    int startLevel = 0;
};

// Installs the services and registers the scenes; start with engine.loadScene(0).
std::shared_ptr<GameData> installGame(platform::Engine& engine);

// Builds the start-up scene's objects in the order the program relies on:
// loading screen, application object, start-up scene manager.
void buildInitScene(platform::Engine& engine, const GameData& data);

} // namespace content
