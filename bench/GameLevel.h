// The main scene's level machinery alone, for the level-change benchmarks (bench/level_bench.cpp
// and the browser comparison in bench/web/).
#pragma once

#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "data/GameDatas.h"
#include "gameplay/GameState.h"
#include "gameplay/Level.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "shared/GameAssets.h"
#include "shared/IntVariable.h"

#include <memory>

namespace bench {

using namespace platform;

// The main scene's level machinery alone: the grid of the real block template, the level
// progression that rebuilds it and serves the real ball, no walls (each ball lives one frame).
struct GameLevel {
    Engine engine{options()};
    content::GameData data;
    Game::Level* level = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.createDisplay = false;
        return o;
    }
    explicit GameLevel(int side) {
        Log::setConsoleLevel(LogLevel::Warning);
        addStandardSystems(engine);
        data.datas = std::make_shared<Game::GameDatas>();
        data.assets = std::make_shared<Game::GameAssets>();
        data.blockCount = std::make_shared<Game::IntVariable>(0);
        content::installGameplay(engine, data);

        Engine::BuildScope build(engine);
        SceneObject& gridObject = engine.createObject("Level Grid");
        gridObject.transform().setPosition(content::field::GridCentre);
        auto& grid = gridObject.addComponent<Game::TextureToTemplateGrid>();
        grid.setBlockTemplate(&content::blockTemplate(engine, data));
        grid.setMaxSize(content::field::GridSize);
        grid.setSprite(std::make_shared<Texture>(side, side, Color32{200, 120, 60, 255}));
        grid.setObjectNumber(data.blockCount);
        SceneObject& spawn = engine.createObject("Ball Spawn");
        spawn.transform().setPosition(content::field::BallSpawn);
        SceneObject& state = engine.createObject("Game State");
        state.addComponent<Game::GameState>();
        level = &state.addComponent<Game::Level>();
        level->m_textureToTemplateGrid = &grid;
        level->m_ballSpawnPosition = &spawn;
        level->m_score = data.score;
        level->m_scoreToLevel = data.blockCount;
        level->m_level = data.level;
        level->m_damagerList = data.damagerList;
    }
};

} // namespace bench
