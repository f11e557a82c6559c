// The main scene's level machinery alone, for the level-change benchmarks (bench/level_bench.cpp
// and the browser comparison in bench/web/).
#pragma once

#include "GameBench.h"

#include "content/PiecesContent.h"
#include "gameplay/GameState.h"
#include "gameplay/Level.h"
#include "gameplay/LevelScore.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/physics/Physics2D.h"

namespace bench {

using namespace platform;

// The main scene's level machinery alone, wired as the main scene wires it: the grid of the
// real block template with its pieces (none for this picture), the level progression
// that rebuilds it and serves the real ball, the level's score; no walls (each ball lives one
// frame).
// A frame lasts one physics step, so every build joins the world in the frame it is made.
struct GameLevel : bench::GameBench {
    Game::Level* level = nullptr;
    Physics2D* physics = nullptr;

    explicit GameLevel(int side) : GameBench(0, 0) {
        engine.time().targetFrameRate = 50;
        physics = Physics2D::of(engine);
        Engine::BuildScope build(engine);
        SceneObject& gridObject = engine.createObject("Level Grid");
        gridObject.transform().setPosition(content::field::GridCentre);
        auto& grid = gridObject.addComponent<Game::TextureToTemplateGrid>();
        grid.setBlockTemplate(block);
        grid.setMaxSize(content::field::GridSize);
        grid.setSprite(bench::bandedPicture(side));
        grid.setObjectNumber(data.blockCount);
        content::addPiecePlacer(engine, data, grid);
        SceneObject& spawn = engine.createObject("Ball Spawn");
        spawn.transform().setPosition(content::field::BallSpawn);
        SceneObject& state = engine.createObject("Game State");
        state.addComponent<Game::GameState>();
        level = &state.addComponent<Game::Level>();
        level->m_textureToTemplateGrid = &grid;
        level->m_ballSpawnPosition = &spawn;
        level->m_score = data.score;
        level->m_scoreToLevel = data.levelPoints;
        level->m_level = data.level;
        level->m_damagerList = data.damagerList;
        auto& score = state.addComponent<Game::LevelScore>();
        score.m_grid = &grid;
        score.m_points = data.shownScore;
    }
    int blocks() const { return data.blockCount->runtimeValue; }
    // The old grid and ball go at the end of this frame; the new blocks start in it and join
    // the physics world at its step.
    void change() {
        level->RestartLevel();
        engine.runFrame();
    }
};

} // namespace bench
