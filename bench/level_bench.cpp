// A level change against raw baselines measured in the same run: the game's level progression
// rebuilding a 64 x 64 picture of its real block template (the old grid torn down at the end
// of that frame, a new ball of the real ball template served) vs creating, stepping once and
// destroying the same static Box2D bodies in a warm world (target: at most 4 ms on one core,
// the ratio for reading); and the heap a built block costs against the heap of a raw Box2D
// body with its box fixture (target: at most 1,000 bytes per block). The largest picture a
// level may have (256 x 256) is timed and weighed for reading.
#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "data/GameDatas.h"
#include "gameplay/DamagerList.h"
#include "gameplay/GameState.h"
#include "gameplay/Level.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "shared/GameAssets.h"
#include "shared/IntVariable.h"

#include "BenchRatios.h"
#include "GameLevel.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>

#include <iostream>
#include <memory>
#include <vector>

using namespace platform;
using bench::GameLevel;

namespace {

constexpr int Side = 64;

// Bytes the heap has handed out, including blocks mapped on their own.
double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void levelChange(benchmark::State& state, int side) {
    GameLevel game(side);
    game.engine.runFrame(); // the first build
    for (auto _ : state) {
        // The old grid and ball go at the end of this frame; the new blocks start in it
        // and join the physics world at its step.
        game.level->RestartLevel();
        game.engine.runFrame();
    }
    state.counters["blocks"] = game.data.blockCount->runtimeValue;
}

void BM_LevelChange(benchmark::State& state) {
    levelChange(state, Side);
}

void BM_LevelChangeLargest(benchmark::State& state) {
    levelChange(state, Game::TextureToTemplateGrid::MaxPictureSide);
}

// The same static boxes, each its own body, in a world that lives across the repetitions.
void BM_RawBodies(benchmark::State& state) {
    b2World world(b2Vec2(0, content::tuning::Gravity));
    std::vector<b2Body*> bodies;
    bodies.reserve(Side * Side);
    for (auto _ : state) {
        for (int x = 0; x < Side; ++x)
            for (int y = 0; y < Side; ++y) {
                b2BodyDef def;
                def.position.Set(static_cast<float>(x) - Side / 2.0f, static_cast<float>(y) - Side / 2.0f);
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                body->CreateFixture(&box, 0);
                bodies.push_back(body);
            }
        world.Step(1.0f / 60, 8, 3);
        for (b2Body* body : bodies)
            world.DestroyBody(body);
        bodies.clear();
    }
}

CORVEL_BENCH(BM_LevelChange);
CORVEL_BENCH(BM_RawBodies);
BENCHMARK(BM_LevelChangeLargest)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap per block of a first build (the blocks attached to the physics world), over the blocks.
double bytesPerBlock(int side) {
    GameLevel game(side);
    const double before = heapInUse();
    game.engine.runFrame();
    return (heapInUse() - before) / static_cast<double>(game.data.blockCount->runtimeValue);
}

double rawBytesPerBody() {
    b2World world(b2Vec2(0, content::tuning::Gravity));
    const double before = heapInUse();
    for (int i = 0; i < Side * Side; ++i) {
        b2BodyDef def;
        def.position.Set(static_cast<float>(i % Side), static_cast<float>(i / Side));
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    world.Step(1.0f / 60, 8, 3);
    return (heapInUse() - before) / (Side * Side);
}

} // namespace

int main(int argc, char** argv) {
    // Weighed first, in a fresh process: memory the engine recycled from the benchmarks'
    // builds would otherwise be counted as free.
    bench::keepHeapWarm();
    const double perBlock = bytesPerBlock(Side), perRawBody = rawBytesPerBody();
    const double largest = bytesPerBlock(Game::TextureToTemplateGrid::MaxPictureSide);
    return bench::runAndReport(argc, argv, [=](const bench::RatioReporter& reporter) {
        std::cout << "heap per block, 64x64 level: " << perBlock << " B; raw Box2D body: " << perRawBody
                  << " B; 256x256 level: " << largest * 256 * 256 / (1024 * 1024) << " MiB\n";
        reporter.printTime("64x64 level change (tear-down + build), engine", "BM_LevelChange", 4);
        reporter.printRatio("64x64 level change, engine / raw Box2D bodies created and destroyed",
                            "BM_LevelChange", "BM_RawBodies", 0);
        bench::printFigure("heap per block, engine", perBlock, "B", 1000);
        bench::printFigure("heap per block, engine / raw Box2D body", perBlock / perRawBody, "x", 0);
    });
}
