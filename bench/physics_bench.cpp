// Physics layer against raw Box2D in the same run: building a level of 4096 static blocks
// (scene objects with collider components under one parent, as the level builder makes
// them) and stepping such a world with 16 bullet balls bouncing over it.
// Compare BM_CreateBlocks_* with BM_CreateBlocksRaw, and BM_StepLevel with BM_StepLevelRaw
// (a body per block, the plain baseline; and blocks grouped on shared bodies, which leaves
// only the layer's own per-step work in the difference).
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>

using namespace platform;

namespace {

constexpr int GridSide = 64; // 64 x 64 = 4096 blocks
constexpr int BallCount = 16;
constexpr float Step = 0.02f;

Vector2 blockPosition(int i) {
    return {static_cast<float>(i % GridSide - GridSide / 2), static_cast<float>(i / GridSide - GridSide / 2)};
}

EngineOptions quiet() {
    EngineOptions o;
    o.createDisplay = false;
    return o;
}

struct Level {
    std::unique_ptr<Engine> engine;
    Physics2D* physics = nullptr;
    SceneObject* grid = nullptr;
    Level() {
        Log::setConsoleEnabled(false);
        engine = std::make_unique<Engine>(quiet());
        physics = &engine->addSystem<Physics2D>();
        grid = &engine->createObject("Grid");
    }
};

// Scene objects under one parent, each with a box collider and no body: the shared static world.
void buildBlocks(Level& level) {
    for (int i = 0; i < GridSide * GridSide; ++i) {
        SceneObject& block = level.engine->createObject("Block", level.grid);
        block.transform().setLocalPosition(blockPosition(i));
        block.addComponent<BoxCollider2D>();
    }
    level.physics->syncTransforms(); // the blocks are in the world from here on
}

void BM_CreateBlocks_Components(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        buildBlocks(*level);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// As the level builder does it: instantiate a block template under the grid, then place it.
void BM_CreateBlocks_Template(benchmark::State& state) {
    Template block("Block", [](SceneObject& root) { root.addComponent<BoxCollider2D>(); });
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        Vector3 origin = level->grid->transform().position();
        for (int i = 0; i < GridSide * GridSide; ++i) {
            SceneObject& o = level->engine->instantiate(block, origin, 0, level->grid);
            o.transform().setLocalPosition(blockPosition(i));
            o.transform().setLocalScale({1, 1, 1});
        }
        level->physics->syncTransforms();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// One static Rigidbody2D per block: a body each, as raw Box2D does.
void BM_CreateBlocks_StaticBodies(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        for (int i = 0; i < GridSide * GridSide; ++i) {
            SceneObject& o = level->engine->createObject("Block", level->grid);
            o.transform().setLocalPosition(blockPosition(i));
            o.addComponent<Rigidbody2D>(RigidbodyType2D::Static);
            o.addComponent<BoxCollider2D>();
        }
        level->physics->syncTransforms();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// A body per block; or, with `shapesPerBody`, blocks grouped on shared static bodies as
// Physics2D groups them (the baseline for its own per-step work).
void buildRawBlocks(b2World& world, int shapesPerBody = 1) {
    b2Body* shared = nullptr;
    for (int i = 0; i < GridSide * GridSide; ++i) {
        Vector2 p = blockPosition(i);
        b2PolygonShape box;
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 0;
        if (shapesPerBody == 1) {
            b2BodyDef def;
            def.position.Set(p.x, p.y);
            box.SetAsBox(0.5f, 0.5f);
            world.CreateBody(&def)->CreateFixture(&fixture);
            continue;
        }
        if (i % shapesPerBody == 0) {
            b2BodyDef def;
            shared = world.CreateBody(&def);
        }
        box.SetAsBox(0.5f, 0.5f, b2Vec2(p.x, p.y), 0);
        shared->CreateFixture(&fixture);
    }
}

void BM_CreateBlocksRaw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        state.ResumeTiming();
        buildRawBlocks(*world);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// The play area above the grid: walls and a ceiling around y 32..48, 16 balls bouncing
// without loss and without gravity, so the world never comes to rest.
struct Arena {
    struct Wall {
        Vector2 center, half;
    };
    static constexpr Wall walls[3] = {
        {{-33.5f, 40}, {0.5f, 9}}, {{32.5f, 40}, {0.5f, 9}}, {{0, 49.5f}, {34, 0.5f}}};
    struct Ball {
        Vector2 position, velocity;
    };
    std::vector<Ball> balls;
    Arena() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-30, 30), y(34, 46), v(-25, 25);
        for (int i = 0; i < BallCount; ++i)
            balls.push_back({{x(random), y(random)}, {v(random), v(random)}});
    }
};

void BM_StepLevel(benchmark::State& state) {
    Level level;
    buildBlocks(level);
    level.physics->setGravity({0, 0});
    Arena arena;
    for (const auto& w : Arena::walls) {
        SceneObject& o = level.engine->createObject("Wall");
        o.transform().setPosition(w.center);
        o.addComponent<BoxCollider2D>(w.half * 2);
    }
    for (const auto& b : arena.balls) {
        SceneObject& o = level.engine->createObject("Ball");
        o.transform().setPosition(b.position);
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setBullet(true);
        rb.setLinearVelocity(b.velocity);
        rb.setAngularDrag(0);
        auto& circle = o.addComponent<CircleCollider2D>(0.3f);
        circle.setMaterial({0, 1});
    }
    for (int i = 0; i < 50; ++i)
        level.physics->fixedStep(Step); // settle into the steady state
    for (auto _ : state)
        level.physics->fixedStep(Step);
}

void BM_StepLevelRaw(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    buildRawBlocks(world, static_cast<int>(state.range(0)));
    Arena arena;
    for (const auto& w : Arena::walls) {
        b2BodyDef def;
        def.position.Set(w.center.x, w.center.y);
        b2PolygonShape box;
        box.SetAsBox(w.half.x, w.half.y);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    for (const auto& b : arena.balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.position.Set(b.position.x, b.position.y);
        def.linearVelocity.Set(b.velocity.x, b.velocity.y);
        def.angularDamping = 0;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0;
        fixture.restitution = 1;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < 50; ++i)
        world.Step(Step, 8, 3);
    for (auto _ : state)
        world.Step(Step, 8, 3);
}

} // namespace

BENCHMARK(BM_CreateBlocksRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateBlocks_Components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateBlocks_Template)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateBlocks_StaticBodies)->Unit(benchmark::kMillisecond);
// Argument: blocks per static body (1: a body each; 128: grouped as Physics2D does).
BENCHMARK(BM_StepLevelRaw)->Arg(1)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepLevel)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
