// World rendering and level building against raw baselines measured in the same run, on the
// game's own block template:
//   - a level of 4096 blocks drawn through the RenderSystem vs the fastest raw drawing of the
//     same opaque squares on the same headless target: SDL_RenderFillRectsF without blending,
//     one call per run of equal colour, the squares worked out once before timing. On the
//     1080 x 1920 screen (target: at most 1.3x) and on a 9 x 16 one, where hardly a pixel is
//     filled and what remains is the cost of walking, culling, sorting and batching the
//     renderers (target: at most 2x). For reading, the blended SDL_RenderGeometry call that
//     draws the same quads;
//   - TextureToTemplateGrid::Convert() of a 64 x 64 opaque picture, colliders joined to the
//     physics world, vs creating the same 4096 boxes in Box2D directly, a body each or grouped
//     on shared static bodies, whichever is faster (target: at most 1.5x).
// The picture has the few colours in runs of level art: a picture of a colour per block
// would bill both sides a fill call per block and hide what the engine adds.
#include "GameBench.h"
#include "RawWorld.h"

#include "gameplay/TextureToTemplateGrid.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

#include "BenchRatios.h"
#include <SDL.h>

#include <memory>

using namespace platform;

namespace {

constexpr int Side = 64; // 64 x 64 = 4096 blocks

// A play field as the game builds it: a portrait screen, one camera, the grid of blocks.
struct Field : bench::GameBench {
    Field(int width, int height) : GameBench(width, height) {
        render = engine.system<RenderSystem>();
        physics = Physics2D::of(engine);
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag(Camera::MainCameraTag);
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 57; // the 64 units of the grid fit the 9:16 width
        camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
        grid = &engine.createObject("Grid").addComponent<Game::TextureToTemplateGrid>();
        grid->setBlockTemplate(block);
        grid->setSprite(bench::bandedPicture(Side));
        grid->Convert();
    }
    RenderSystem* render = nullptr;
    Physics2D* physics = nullptr;
    Camera* camera = nullptr;
    Game::TextureToTemplateGrid* grid = nullptr;
};

// Arguments: the screen's width and height in pixels.
Field screenField(const benchmark::State& state) {
    return Field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// Waits for the software renderer to finish the frame.
void finishFrame(Display& display) {
    Color32 probe = display.readPixel(display.width() / 2, display.height() / 2);
    benchmark::DoNotOptimize(probe);
}

void BM_RenderLevelThroughRenderSystem(benchmark::State& state) {
    Field field = screenField(state);
    Display& display = *field.engine.service<platform::Display>();
    for (auto _ : state) {
        field.render->render(display); // the camera clears the screen with its background
        finishFrame(display);
    }
    state.counters["draw_calls"] = field.render->lastFrame().drawCalls;
    state.counters["blocks"] = field.render->lastFrame().renderers;
}

// Each block's square in display pixels and its colour, prepared once: the baselines pay
// only for drawing.
struct Square {
    SDL_FRect rect;
    SDL_Color color;
};
std::vector<Square> blockSquares(const Field& field) {
    const Camera& camera = *field.camera;
    const auto screenHeight = static_cast<float>(field.engine.service<platform::Display>()->height());
    std::vector<Square> squares;
    for (const auto& ref : field.grid->blocks) {
        const SceneObject& block = *ref;
        const auto& sprite = *block.getComponent<SpriteRenderer>();
        const Vector3 c = camera.worldToScreenPoint(block.transform().position());
        const float half = 0.5f * sprite.size.x * block.transform().localScale().x *
                           (screenHeight / (2 * camera.orthographicSize));
        const Color32 k = Color32::fromColor(sprite.finalColor());
        squares.push_back(
            {{c.x - half, screenHeight - c.y - half, 2 * half, 2 * half}, {k.r, k.g, k.b, k.a}});
    }
    return squares;
}

void clearScreen(SDL_Renderer* sdl, Color background) {
    const Color32 bg = Color32::fromColor(background);
    SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(sdl);
}

void BM_RenderLevelRawFillRects(benchmark::State& state) {
    Field field = screenField(state);
    Display& display = *field.engine.service<platform::Display>();
    SDL_Renderer* sdl = display.renderer();
    const std::vector<Square> squares = blockSquares(field);
    std::vector<SDL_FRect> rects;
    struct Run {
        SDL_Color color;
        int first, count;
    };
    std::vector<Run> runs;
    for (const Square& s : squares) {
        const SDL_Color& k = s.color;
        if (runs.empty() || k.r != runs.back().color.r || k.g != runs.back().color.g ||
            k.b != runs.back().color.b)
            runs.push_back({k, static_cast<int>(rects.size()), 0});
        rects.push_back(s.rect);
        ++runs.back().count;
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        clearScreen(sdl, field.camera->backgroundColor);
        for (const Run& run : runs) {
            SDL_SetRenderDrawColor(sdl, run.color.r, run.color.g, run.color.b, 255);
            SDL_RenderFillRectsF(sdl, rects.data() + run.first, run.count);
        }
        finishFrame(display);
    }
    state.counters["fill_calls"] = static_cast<double>(runs.size());
}

// The same quads in one call: for reading at full size, and a raw way to weigh against where
// no pixel is filled.
void BM_RenderLevelRawGeometry(benchmark::State& state) {
    Field field = screenField(state);
    Display& display = *field.engine.service<platform::Display>();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Square& s : blockSquares(field)) {
        const SDL_FRect& r = s.rect;
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{r.x, r.y + r.h}, s.color, {0, 1}});
        vertices.push_back({{r.x + r.w, r.y + r.h}, s.color, {1, 1}});
        vertices.push_back({{r.x + r.w, r.y}, s.color, {1, 0}});
        vertices.push_back({{r.x, r.y}, s.color, {0, 0}});
        for (int i : {3, 0, 1, 3, 1, 2})
            indices.push_back(first + i);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(display.renderer(), SDL_BLENDMODE_BLEND);
        clearScreen(display.renderer(), field.camera->backgroundColor);
        SDL_RenderGeometry(display.renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        finishFrame(display);
    }
}

// Builds the grid again and again, the colliders joining the physics world; the previous
// grid is in place, as at a level change, and is removed (untimed) after each build.
void BM_ConvertLevel(benchmark::State& state) {
    Field field(1080, 1920);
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

// Argument: blocks per static body (1: a body each; 128: grouped as the physics layer does).
void BM_CreateBox2DBodiesRaw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, content::tuning::Gravity));
        state.ResumeTiming();
        bench::raw::StaticBoxes blocks(*world, static_cast<int>(state.range(0)));
        for (int x = 0; x < Side; ++x)
            for (int y = 0; y < Side; ++y)
                blocks.addBlock({static_cast<float>(x) - Side / 2.0f, static_cast<float>(y) - Side / 2.0f});
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = Side * Side;
}

// The full portrait screen, and a 9 x 16 one where hardly a pixel is filled: what is left is
// the cost of walking, culling, sorting and batching the renderers.
CORVEL_BENCH(BM_RenderLevelThroughRenderSystem)->Args({1080, 1920})->Args({9, 16});
CORVEL_BENCH(BM_RenderLevelRawFillRects)->Args({1080, 1920})->Args({9, 16});
CORVEL_BENCH(BM_RenderLevelRawGeometry)->Args({1080, 1920})->Args({9, 16});
CORVEL_BENCH(BM_ConvertLevel);
CORVEL_BENCH(BM_CreateBox2DBodiesRaw)->Arg(1)->Arg(bench::raw::ShapesPerBody);

} // namespace

int main(int argc, char** argv) {
    return bench::runAndReport(argc, argv, [](const bench::RatioReporter& r) {
        r.printRatio("render 4096 blocks at 1080x1920, RenderSystem / raw opaque SDL_RenderFillRectsF",
                     "BM_RenderLevelThroughRenderSystem/1080/1920", "BM_RenderLevelRawFillRects/1080/1920",
                     1.3);
        r.printRatio("  raw blended SDL_RenderGeometry / raw opaque SDL_RenderFillRectsF",
                     "BM_RenderLevelRawGeometry/1080/1920", "BM_RenderLevelRawFillRects/1080/1920", 0);
        r.printRatio("render 4096 blocks at 9x16 (no pixel fill), RenderSystem / fastest raw",
                     "BM_RenderLevelThroughRenderSystem/9/16",
                     {"BM_RenderLevelRawFillRects/9/16", "BM_RenderLevelRawGeometry/9/16"}, 2.0);
        r.printRatio("build 4096 blocks, Convert with the game's block / raw Box2D", "BM_ConvertLevel",
                     {"BM_CreateBox2DBodiesRaw/1", "BM_CreateBox2DBodiesRaw/128"}, 1.5);
    });
}
