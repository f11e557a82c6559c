// Physics layer against raw Box2D in the same run, on the game's own templates:
//   - building 4096 blocks: the game's block template instantiated under one parent and
//     placed as the level builder places it (and, for reading, plain objects with a box
//     collider: the physics layer alone) vs the same boxes made in Box2D directly, a body
//     each or grouped on shared static bodies as the layer groups them (the faster counts);
//   - one fixed step of a world of resting blocks with 16 of the game's balls bouncing over
//     them vs raw Box2D steps of the same bodies; and 16,384 resting blocks against 256: a
//     step costs the same however many blocks lie still.
// The balls fly without gravity between walls that give back all they take, so the world
// never comes to rest.
#include "GameBench.h"
#include "RawWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include "BenchRatios.h"

#include <cmath>
#include <memory>
#include <random>

using namespace platform;

namespace {

constexpr int BuildSide = 64; // 64 x 64 = 4096 blocks
constexpr int BallCount = 16;
constexpr float Step = 0.02f;

// Blocks fill rows downwards from y = 0, centred on x = 0; the balls fly above them.
Vector2 blockPosition(int i, int side) {
    return {static_cast<float>(i % side - side / 2), -1.0f - static_cast<float>(i / side)};
}
int sideFor(long long blocks) {
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(blocks))));
}

struct Level : bench::GameBench {
    Level() : GameBench(0, 0) {
        physics = Physics2D::of(engine);
        grid = &engine.createObject("Grid");
    }
    Physics2D* physics = nullptr;
    SceneObject* grid = nullptr;
};

// As the level builder does it: instantiate the block template under the grid, then place it.
void buildTemplateBlocks(Level& level, int side) {
    Vector3 origin = level.grid->transform().position();
    for (int i = 0; i < side * side; ++i) {
        SceneObject& o = level.engine.instantiate(*level.block, origin, 0, level.grid);
        o.transform().setLocalPosition(blockPosition(i, side));
        o.transform().setLocalScale({1, 1, 1});
    }
    level.physics->syncTransforms(); // the blocks are in the world from here on
}

void BM_CreateBlocks_Template(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        buildTemplateBlocks(*level, BuildSide);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BuildSide * BuildSide);
}

// Objects with nothing but a box collider: the physics layer's own share of a build.
void BM_CreateBlocks_Colliders(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        for (int i = 0; i < BuildSide * BuildSide; ++i) {
            SceneObject& block = level->engine.createObject("Block", level->grid);
            block.transform().setLocalPosition(blockPosition(i, BuildSide));
            block.addComponent<BoxCollider2D>();
        }
        level->physics->syncTransforms();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BuildSide * BuildSide);
}

// Argument: blocks per static body (1: a body each; 128: grouped as the physics layer does).
void BM_CreateBlocksRaw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, content::tuning::Gravity));
        state.ResumeTiming();
        bench::raw::StaticBoxes blocks(*world, static_cast<int>(state.range(0)));
        for (int i = 0; i < BuildSide * BuildSide; ++i)
            blocks.addBlock(blockPosition(i, BuildSide));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BuildSide * BuildSide);
}

// The play area above the blocks: walls and a ceiling around y 2..18, the balls' starts.
struct Arena {
    struct Wall {
        Vector2 center, size;
    };
    static constexpr Wall walls[4] = {
        {{-33.5f, 10}, {1, 18}}, {{33.5f, 10}, {1, 18}}, {{0, 19.5f}, {68, 1}}, {{0, 0.5f}, {68, 1}}};
    struct Ball {
        Vector2 position, velocity;
    };
    std::vector<Ball> balls;
    Arena() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-30, 30), y(3, 17), v(-25, 25);
        for (int i = 0; i < BallCount; ++i)
            balls.push_back({{x(random), y(random)}, {v(random), v(random)}});
    }
};

// Lossless walls and balls: bounciness 1, no friction.
constexpr PhysicsMaterial2D Lossless{0, 1};

void BM_StepLevel(benchmark::State& state) {
    Level level;
    buildTemplateBlocks(level, sideFor(state.range(0)));
    level.physics->setGravity({0, 0});
    Arena arena;
    for (const auto& w : Arena::walls) {
        SceneObject& o = level.engine.createObject("Wall");
        o.setLayer(content::layers::Wall);
        o.transform().setPosition(w.center);
        o.addComponent<BoxCollider2D>(w.size).setMaterial(Lossless);
    }
    for (const auto& b : arena.balls) {
        SceneObject& ball = level.engine.instantiate(*level.ball, b.position);
        ball.getComponent<Rigidbody2D>()->setLinearVelocity(b.velocity);
        ball.getComponent<Collider2D>()->setMaterial(Lossless);
    }
    for (int i = 0; i < 50; ++i)
        level.physics->fixedStep(Step); // settle into the steady state
    for (auto _ : state)
        level.physics->fixedStep(Step);
    state.counters["colliders"] = level.physics->staticColliderCount();
}

// Arguments: blocks, blocks per static body.
void BM_StepLevelRaw(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    const int side = sideFor(state.range(0));
    bench::raw::StaticBoxes statics(world, static_cast<int>(state.range(1)));
    for (int i = 0; i < side * side; ++i)
        statics.addBlock(blockPosition(i, side));
    for (const auto& w : Arena::walls)
        statics.add(w.center, w.size, Lossless.friction, Lossless.bounciness);
    Arena arena;
    for (const auto& b : arena.balls)
        bench::raw::addBall(world, b.position, b.velocity, Lossless.bounciness, Lossless.friction);
    for (int i = 0; i < 50; ++i)
        world.Step(Step, 8, 3);
    for (auto _ : state)
        world.Step(Step, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}

} // namespace

CORVEL_BENCH(BM_CreateBlocksRaw)->Arg(1)->Arg(bench::raw::ShapesPerBody);
CORVEL_BENCH(BM_CreateBlocks_Template);
CORVEL_BENCH(BM_CreateBlocks_Colliders);
CORVEL_BENCH(BM_StepLevelRaw)
    ->Args({4096, 1})
    ->Args({256, bench::raw::ShapesPerBody})
    ->Args({4096, bench::raw::ShapesPerBody})
    ->Args({16384, bench::raw::ShapesPerBody})
    ->Unit(benchmark::kMicrosecond);
CORVEL_BENCH(BM_StepLevel)->Arg(256)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runAndReport(argc, argv, [](const bench::RatioReporter& r) {
        r.printRatio("build 4096 blocks, the game's block template / raw Box2D", "BM_CreateBlocks_Template",
                     {"BM_CreateBlocksRaw/1", "BM_CreateBlocksRaw/128"}, 0);
        r.printRatio("  objects with a box collider only / raw Box2D", "BM_CreateBlocks_Colliders",
                     {"BM_CreateBlocksRaw/1", "BM_CreateBlocksRaw/128"}, 0);
        r.printRatio("step, 4096 resting blocks and 16 balls, physics layer / raw Box2D", "BM_StepLevel/4096",
                     {"BM_StepLevelRaw/4096/1", "BM_StepLevelRaw/4096/128"}, 0);
        r.printRatio("step, 16384 resting blocks / 256 resting blocks", "BM_StepLevel/16384",
                     "BM_StepLevel/256", 1.2);
        r.printRatio("  raw Box2D, 16384 resting blocks / 256", "BM_StepLevelRaw/16384/128",
                     "BM_StepLevelRaw/256/128", 0);
    });
}
