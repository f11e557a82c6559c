// One whole frame of play against raw baselines measured in the same run: a 64 x 64 level
// of the game's real block template with 16 of its balls in play, one engine frame (a fixed
// physics step with its contacts, the updates, rendering) vs a raw Box2D world with the same
// bodies stepped once plus one raw SDL_RenderGeometry call with the same quads
// (target: at most 1.5x). The balls fly without gravity in a closed box below the grid, so
// every frame costs the same.
#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "data/GameDatas.h"
#include "gameplay/DamagerList.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "shared/GameAssets.h"
#include "shared/IntVariable.h"

#include "BenchRatios.h"
#include <SDL.h>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

constexpr int Side = 64;
constexpr int Balls = 16;
constexpr float GridBottom = 0; // the grid spans y 0..64, x -32..32
constexpr float BoxBottom = -30;

Vector2 ballStart(int i) {
    return {-28.0f + 3.5f * static_cast<float>(i), BoxBottom + 5 + static_cast<float>(i % 4) * 4.0f};
}
Vector2 ballVelocity(int i) {
    return {(i % 2 ? 1.0f : -1.0f) * (6.0f + static_cast<float>(i)), 9.0f + static_cast<float>(i % 3) * 2.0f};
}
// Centre of the grid's block in column x, row y.
Vector2 blockCentre(int x, int y) {
    return {static_cast<float>(x) - Side / 2.0f + 0.5f, GridBottom + static_cast<float>(y) + 0.5f};
}

// The walls of the ball box: the floor, the sides and the lid just under the grid.
struct WallSpec {
    Vector2 centre, size;
};
const WallSpec Walls[] = {{{0, BoxBottom - 0.5f}, {66, 1}},
                          {{-32.5f, (BoxBottom + GridBottom) / 2}, {1, -BoxBottom + 1}},
                          {{32.5f, (BoxBottom + GridBottom) / 2}, {1, -BoxBottom + 1}},
                          {{0, GridBottom - 1.5f}, {66, 1}}};

struct GameFrame {
    Engine engine{options()};
    content::GameData data;
    Display* display = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.screenWidth = 1080;
        o.screenHeight = 1920;
        return o;
    }
    GameFrame() {
        Log::setConsoleLevel(LogLevel::Warning);
        engine.time().targetFrameRate = 50; // exactly one fixed step per frame
        addStandardSystems(engine);
        data.datas = std::make_shared<Game::GameDatas>();
        data.assets = std::make_shared<Game::GameAssets>();
        data.blockCount = std::make_shared<Game::IntVariable>(0);
        content::installGameplay(engine, data);
        Physics2D::of(engine)->setGravity({0, 0});
        display = engine.display();

        Engine::BuildScope build(engine);
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag(Camera::MainCameraTag);
        cam.transform().setPosition({0, 2, -10});
        cam.addComponent<Camera>().orthographicSize = 57;
        for (const WallSpec& w : Walls) {
            SceneObject& o = engine.createObject("Wall");
            o.transform().setPosition(w.centre);
            o.addComponent<BoxCollider2D>(w.size).setMaterial({0, 1});
        }
        auto picture = std::make_shared<Texture>(Side, Side, Color32{200, 120, 60, 255});
        SceneObject& gridObject = engine.createObject("Grid");
        gridObject.transform().setPosition({0, GridBottom + Side / 2.0f});
        auto& grid = gridObject.addComponent<Game::TextureToTemplateGrid>();
        grid.setBlockTemplate(&content::blockTemplate(engine, data));
        grid.setMaxSize(Side);
        grid.setSprite(picture);
        grid.setObjectNumber(data.blockCount);
        for (int i = 0; i < Balls; ++i) {
            SceneObject& ball = engine.instantiate(*data.assets->ballTemplate, ballStart(i));
            ball.getComponent<Rigidbody2D>()->setLinearVelocity(ballVelocity(i));
            ball.getComponent<Collider2D>()->setMaterial({0, 1});
        }
    }
};

void BM_GameFrame(benchmark::State& state) {
    GameFrame game;
    for (int i = 0; i < 5; ++i)
        game.engine.runFrame(); // the grid is built, every start has run
    for (auto _ : state) {
        game.engine.requestRender();
        game.engine.runFrame();
        Color32 probe = game.display->readPixel(540, 960);
        benchmark::DoNotOptimize(probe);
    }
    state.counters["balls"] = game.data.damagerList->count();
    state.counters["blocks"] = game.data.blockCount->runtimeValue;
}

void BM_RawWorldAndDraw(benchmark::State& state) {
    // The same bodies: one static box per block, the walls, 16 bullet circles.
    b2World world(b2Vec2(0, 0));
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y) {
            b2BodyDef def;
            const Vector2 centre = blockCentre(x, y);
            def.position.Set(centre.x, centre.y);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            body->CreateFixture(&box, 0);
        }
    for (const WallSpec& w : Walls) {
        b2BodyDef def;
        def.position.Set(w.centre.x, w.centre.y);
        b2PolygonShape box;
        box.SetAsBox(w.size.x / 2, w.size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.restitution = 1;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < Balls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.position.Set(ballStart(i).x, ballStart(i).y);
        def.linearVelocity.Set(ballVelocity(i).x, ballVelocity(i).y);
        b2CircleShape circle;
        circle.m_radius = content::tuning::BallRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.restitution = 1;
        fixture.density = 1;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    // The same quads, prepared once: the baseline pays only for drawing.
    auto display = Display::createHeadless(1080, 1920);
    const float scale = 1920.0f / (2 * 57);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto quad = [&](Vector2 centre, float half) {
        const float cx = 540 + centre.x * scale, cy = 960 - (centre.y - 2) * scale, h = half * scale;
        SDL_Color color{200, 120, 60, 255};
        int first = static_cast<int>(vertices.size());
        vertices.push_back({{cx - h, cy + h}, color, {0, 1}});
        vertices.push_back({{cx + h, cy + h}, color, {1, 1}});
        vertices.push_back({{cx + h, cy - h}, color, {1, 0}});
        vertices.push_back({{cx - h, cy - h}, color, {0, 0}});
        for (int k : {3, 0, 1, 3, 1, 2})
            indices.push_back(first + k);
    };
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y)
            quad(blockCentre(x, y), 0.45f);
    for (int i = 0; i < Balls; ++i)
        quad(ballStart(i), content::tuning::BallRadius);
    for (auto _ : state) {
        world.Step(1.0f / 50, 8, 3);
        display->clear(Color::black());
        SDL_RenderGeometry(display->renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        Color32 probe = display->readPixel(540, 960);
        benchmark::DoNotOptimize(probe);
    }
    state.counters["bodies"] = world.GetBodyCount();
}

CORVEL_BENCH(BM_GameFrame);
CORVEL_BENCH(BM_RawWorldAndDraw);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("one frame, 64x64 level and 16 balls, engine / raw Box2D step + raw draw",
                        "BM_GameFrame", "BM_RawWorldAndDraw", 1.5);
    benchmark::Shutdown();
    return 0;
}
