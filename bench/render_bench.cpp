// World rendering and level building against raw baselines measured in the same run:
//   - a level of 4096 blocks drawn through the RenderSystem vs one raw SDL_RenderGeometry
//     call with the same 4096 quads on the same headless target (target: at most 1.3x);
//   - TextureToTemplateGrid::Convert() of a 64 x 64 opaque picture, colliders joined to the
//     physics world, vs creating the same 4096 Box2D bodies directly (target: at most 3x).
// The ratios are printed after the table.
#include "gameplay/SetRendererColor.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include "BenchRatios.h"
#include <SDL.h>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

constexpr int Side = 64; // 64 x 64 = 4096 blocks

std::shared_ptr<Texture> levelPicture() {
    auto picture = std::make_shared<Texture>(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            picture->setPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 160, 255});
    return picture;
}

// A play field as the game builds it: a portrait screen, one camera, the grid of blocks.
struct Field {
    explicit Field(bool withColliders) : engine(options()) {
        Log::setConsoleLevel(LogLevel::Warning);
        render = &engine.addSystem<RenderSystem>();
        physics = &engine.addSystem<Physics2D>();
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag(Camera::MainCameraTag);
        cam.transform().setPosition({0, 0, -10});
        Camera& camera = cam.addComponent<Camera>();
        camera.orthographicSize = 57; // the 64 units of the grid fit the 9:16 width
        camera.backgroundColor = {0.1f, 0.1f, 0.2f, 1};
        const Template& block = engine.templates().add("Block", [withColliders](SceneObject& root) {
            auto& r = root.addComponent<SpriteRenderer>();
            root.addComponent<Game::SetRendererColor>(&r);
            if (withColliders) root.addComponent<BoxCollider2D>();
        });
        grid = &engine.createObject("Grid").addComponent<Game::TextureToTemplateGrid>();
        grid->setBlockTemplate(&block);
        grid->setSprite(levelPicture());
        grid->Convert();
    }
    static EngineOptions options() {
        EngineOptions o;
        o.screenWidth = 1080;
        o.screenHeight = 1920;
        return o;
    }
    Engine engine;
    RenderSystem* render = nullptr;
    Physics2D* physics = nullptr;
    Game::TextureToTemplateGrid* grid = nullptr;
};

void BM_RenderLevelThroughRenderSystem(benchmark::State& state) {
    Field field(false);
    Display& display = *field.engine.display();
    for (auto _ : state) {
        display.clear(Color::black());
        field.render->render(display);
        Color32 probe = display.readPixel(540, 960); // waits for the software renderer to finish
        benchmark::DoNotOptimize(probe);
    }
    state.counters["draw_calls"] = field.render->lastFrame().drawCalls;
    state.counters["blocks"] = field.render->lastFrame().renderers;
}

void BM_RenderLevelRawGeometry(benchmark::State& state) {
    // The same quads at the same pixels, prepared once: the baseline pays only for drawing.
    Field field(false);
    Display& display = *field.engine.display();
    Camera& camera = *Camera::main();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const auto screenHeight = static_cast<float>(display.height());
    for (auto& ref : field.grid->blocks) {
        SceneObject& block = *ref;
        Vector3 c = camera.worldToScreenPoint(block.transform().position());
        float half = 0.5f * block.transform().localScale().x * (screenHeight / (2 * camera.orthographicSize));
        Color32 k = Color32::fromColor(block.getComponent<SpriteRenderer>()->finalColor());
        SDL_Color color{k.r, k.g, k.b, k.a};
        float top = screenHeight - c.y - half, bottom = screenHeight - c.y + half;
        int first = static_cast<int>(vertices.size());
        vertices.push_back({{c.x - half, bottom}, color, {0, 1}});
        vertices.push_back({{c.x + half, bottom}, color, {1, 1}});
        vertices.push_back({{c.x + half, top}, color, {1, 0}});
        vertices.push_back({{c.x - half, top}, color, {0, 0}});
        for (int i : {3, 0, 1, 3, 1, 2})
            indices.push_back(first + i);
    }
    for (auto _ : state) {
        display.clear(Color::black());
        SDL_RenderGeometry(display.renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        Color32 probe = display.readPixel(540, 960);
        benchmark::DoNotOptimize(probe);
    }
    state.counters["blocks"] = static_cast<double>(vertices.size() / 4);
}

// Builds the grid again and again; with colliders the time includes their joining the
// physics world. The grid is rebuilt with the previous one in place, as at a level change.
void convertLevel(benchmark::State& state, bool withColliders) {
    Field field(withColliders);
    for (auto _ : state) {
        field.grid->Convert();
        field.physics->syncTransforms(); // the new colliders join the world
        state.PauseTiming();
        field.engine.runFrame(); // the previous grid is removed at the end of the frame
        state.ResumeTiming();
    }
    state.counters["bodies"] = field.physics->bodyCount();
    state.counters["blocks"] = static_cast<double>(field.grid->blocks.size());
}

void BM_ConvertLevelWithColliders(benchmark::State& state) {
    convertLevel(state, true);
}
// For reading the figures: the same build without the physics part.
void BM_ConvertLevelWithoutColliders(benchmark::State& state) {
    convertLevel(state, false);
}

void BM_CreateBox2DBodiesRaw(benchmark::State& state) {
    for (auto _ : state) {
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        for (int x = 0; x < Side; ++x)
            for (int y = 0; y < Side; ++y) {
                b2BodyDef def;
                def.position.Set(static_cast<float>(x) - Side / 2.0f, static_cast<float>(y) - Side / 2.0f);
                b2Body* body = world->CreateBody(&def);
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                body->CreateFixture(&box, 0);
            }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = Side * Side;
}

CORVEL_BENCH(BM_RenderLevelThroughRenderSystem);
CORVEL_BENCH(BM_RenderLevelRawGeometry);
CORVEL_BENCH(BM_ConvertLevelWithColliders);
CORVEL_BENCH(BM_ConvertLevelWithoutColliders);
CORVEL_BENCH(BM_CreateBox2DBodiesRaw);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("render 4096 blocks, RenderSystem / raw SDL_RenderGeometry",
                        "BM_RenderLevelThroughRenderSystem", "BM_RenderLevelRawGeometry", 1.3);
    reporter.printRatio("build 4096 blocks, Convert / raw Box2D bodies", "BM_ConvertLevelWithColliders",
                        "BM_CreateBox2DBodiesRaw", 3.0);
    reporter.printRatio("  the same build without colliders / raw Box2D bodies",
                        "BM_ConvertLevelWithoutColliders", "BM_CreateBox2DBodiesRaw", 0);
    benchmark::Shutdown();
    return 0;
}
