// One whole frame of play against raw baselines measured in the same run. A 64 x 64 level of
// the game's block template, and the game's balls dropped onto it under the game's gravity in
// a closed box: they break blocks through the real damage chain (score, punch, break effect,
// the block switched off) and bounce on. Every episode of EpisodeFrames frames starts from
// the same level and the same throw (rebuilt untimed), on both sides alike.
//   BM_GameFrame/<balls>: one engine frame headless (nothing drawn) vs BM_RawFramePunched/<balls>:
//     a Box2D step of the same bodies (static boxes grouped as the physics layer groups them)
//     with the raw damage chain, where a block a ball hits stays solid through its punch as
//     the game's does, its box rebuilt at the punched scale each step and removed when the
//     punch ends: the Box2D work the game's frame asks for (target: 16 balls at most 1.15x);
//   BM_RawFrame/<balls>: the same without the punch, a block touched by a ball removed after
//     the step: less work than the game's frame (target: 1 ball at most 3x; 16 for reading);
//   BM_GameFrameDrawn/16 vs BM_RawFrameDrawn/16: the same with a full 1080 x 1920 frame drawn,
//     raw as opaque fill rectangles for the blocks and one textured quad per ball;
//   BM_GameFrameTinyScreen/16 vs BM_RawFrameTinyScreen/16: drawn on a 9 x 16 screen, everything
//     of drawing but the pixel fill (target: at most 2x).
#include "GameBench.h"
#include "GameFrame.h"
#include "RawWorld.h"

#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/DamagerList.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/tween/PunchTween.h"

#include "BenchRatios.h"
#include <SDL.h>

#include <memory>
#include <vector>

using namespace platform;
using namespace bench::frame;

namespace {

// The punch of the game's block, as its template sets it.
const Game::PunchScaleSettings& blockPunch() {
    static const Game::PunchScaleSettings settings = [] {
        bench::GameBench game(0, 0);
        SceneObject& block = game.engine.instantiate(*game.block, Vector2{});
        return block.getComponent<Game::BlockDamageableEvent>()->punchScale;
    }();
    return settings;
}

// Raw: the same bodies in a b2World, a block removed once a ball touched it, drawn directly;
// with a punch, a touched block is punched first.
class RawFrame : b2ContactListener {
public:
    RawFrame(int balls, int width, int height, const Game::PunchScaleSettings* punch = nullptr)
        : m_ballCount(balls) {
        if (width > 0) {
            m_display = Display::createHeadless(width, height);
            m_disc = content::discPicture(32);
        }
        if (punch)
            m_punch = std::make_unique<PunchTween>(nullptr, nullptr, punch->punch, punch->duration,
                                                   punch->vibrato, punch->elasticity);
    }
    void startEpisode() {
        m_world = std::make_unique<b2World>(b2Vec2(0, content::tuning::Gravity));
        m_world->SetContactListener(this);
        m_blocks.clear();
        m_broken.clear();
        m_balls.clear();
        m_score = 0;
        m_punching.clear();
        if (m_punch) m_breaking.assign(static_cast<size_t>(Side * Side), false);
        bench::raw::StaticBoxes statics(*m_world, bench::raw::ShapesPerBody);
        for (const WallSpec& w : Walls)
            statics.add(w.centre, w.size, WallMaterial.friction, WallMaterial.bounciness);
        const auto picture = bench::bandedPicture(Side);
        for (int x = 0; x < Side; ++x)
            for (int y = 0; y < Side; ++y) {
                b2Fixture* f = statics.addBlock(blockCentre(x, y));
                f->GetUserData().pointer = m_blocks.size() + 1;
                const Color32 k = picture->getPixel32(x, y);
                m_blocks.push_back({f, blockCentre(x, y), {k.r, k.g, k.b, 255}});
            }
        for (int i = 0; i < m_ballCount; ++i) {
            m_balls.push_back(bench::raw::addBall(*m_world, ballStart(i), ballVelocity(i)));
            m_balls.back()->GetFixtureList()->GetUserData().pointer = BallMark;
        }
        step();
    }
    void frame(bool draw) {
        step();
        if (draw) drawFrame();
    }
    int broken() const { return m_score; }
    int bodyCount() const { return m_world->GetBodyCount(); }

private:
    static constexpr uintptr_t BallMark = ~uintptr_t(0);
    struct Block {
        b2Fixture* fixture; // null once broken
        Vector2 centre;
        SDL_Color color;
    };

    void BeginContact(b2Contact* contact) override {
        const uintptr_t a = contact->GetFixtureA()->GetUserData().pointer;
        const uintptr_t b = contact->GetFixtureB()->GetUserData().pointer;
        if (a == BallMark && b != BallMark && b != 0) m_broken.push_back(b - 1);
        if (b == BallMark && a != BallMark && a != 0) m_broken.push_back(a - 1);
    }
    void step() {
        if (m_punch) return punchedStep();
        m_world->Step(Step, 8, 3);
        for (size_t i : m_broken) {
            Block& block = m_blocks[i];
            if (!block.fixture) continue;
            block.fixture->GetBody()->DestroyFixture(block.fixture);
            block.fixture = nullptr;
            ++m_score;
        }
        m_broken.clear();
    }
    // A punched block: how far into its punch, and its shape's scale for the next step.
    struct Punch {
        size_t block;
        float elapsed = 0;
        Vector2 scale{1, 1};
        bool reshape = false;
    };
    void punchedStep() {
        // As the physics layer brings moved colliders in line: each punched box rebuilt.
        for (Punch& p : m_punching) {
            if (!p.reshape) continue;
            Block& block = m_blocks[p.block];
            b2Body* body = block.fixture->GetBody();
            body->DestroyFixture(block.fixture);
            b2PolygonShape box;
            box.SetAsBox(p.scale.x / 2, p.scale.y / 2, b2Vec2(block.centre.x, block.centre.y), 0);
            b2FixtureDef def;
            def.shape = &box;
            def.density = 0;
            def.friction = 0.2f;
            def.restitution = content::tuning::BlockBounciness;
            def.userData.pointer = p.block + 1;
            block.fixture = body->CreateFixture(&def);
            p.reshape = false;
        }
        m_world->Step(Step, 8, 3);
        for (size_t i : m_broken) {
            if (!m_blocks[i].fixture || m_breaking[i]) continue; // a breaking block takes no more hits
            m_breaking[i] = true;
            m_punching.push_back({i});
            ++m_score;
        }
        m_broken.clear();
        // As the frame's tweens run: the punch moves on, and its end switches the block off.
        size_t kept = 0;
        for (Punch& p : m_punching) {
            p.elapsed += Step;
            Block& block = m_blocks[p.block];
            if (p.elapsed >= m_punch->duration()) {
                block.fixture->GetBody()->DestroyFixture(block.fixture);
                block.fixture = nullptr;
                continue;
            }
            const Vector3 offset = m_punch->offsetAt(p.elapsed / m_punch->duration());
            p.scale = {1 + offset.x, 1 + offset.y};
            p.reshape = true;
            m_punching[kept++] = p;
        }
        m_punching.resize(kept);
    }
    void drawFrame() {
        SDL_Renderer* sdl = m_display->renderer();
        const float height = static_cast<float>(m_display->height());
        const float scale = height / (2 * ViewHalfHeight);
        const float cx = static_cast<float>(m_display->width()) / 2;
        auto toScreen = [&](Vector2 p) {
            return Vector2{cx + (p.x - CameraPosition.x) * scale,
                           height / 2 - (p.y - CameraPosition.y) * scale};
        };
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 18, 20, 36, 255);
        SDL_RenderClear(sdl);
        // Runs of equal colour in the blocks' order, one fill call each.
        m_rects.clear();
        const SDL_Color* runColor = nullptr;
        auto flush = [&] {
            if (m_rects.empty()) return;
            SDL_SetRenderDrawColor(sdl, runColor->r, runColor->g, runColor->b, 255);
            SDL_RenderFillRectsF(sdl, m_rects.data(), static_cast<int>(m_rects.size()));
            m_rects.clear();
        };
        const float half = 0.45f * scale;
        for (const Block& block : m_blocks) {
            if (!block.fixture) continue;
            if (runColor && (block.color.r != runColor->r || block.color.g != runColor->g ||
                             block.color.b != runColor->b))
                flush();
            runColor = &block.color;
            const Vector2 c = toScreen(block.centre);
            m_rects.push_back({c.x - half, c.y - half, 2 * half, 2 * half});
        }
        flush();
        SDL_Texture* disc = m_disc->gpuTexture(sdl);
        const float r = content::tuning::BallRadius * scale;
        for (b2Body* ball : m_balls) {
            const Vector2 c = toScreen({ball->GetPosition().x, ball->GetPosition().y});
            const SDL_FRect to{c.x - r, c.y - r, 2 * r, 2 * r};
            SDL_RenderCopyF(sdl, disc, nullptr, &to);
        }
        Color32 probe = m_display->readPixel(0, 0);
        benchmark::DoNotOptimize(probe);
    }

    int m_ballCount;
    std::unique_ptr<Display> m_display;
    std::shared_ptr<Texture> m_disc;
    std::unique_ptr<b2World> m_world;
    std::vector<Block> m_blocks;
    std::vector<size_t> m_broken;
    std::vector<b2Body*> m_balls;
    std::vector<SDL_FRect> m_rects;
    int m_score = 0;
    std::unique_ptr<PunchTween> m_punch; // its curve only: nothing steps it
    std::vector<Punch> m_punching;
    std::vector<bool> m_breaking;
};

// Episodes of EpisodeFrames timed frames, each started untimed from the same level.
template <class Frame> void runEpisodes(benchmark::State& state, Frame& frames, bool draw) {
    long long frame = 0, broken = 0, episodes = 0;
    for (auto _ : state) {
        if (frame++ % EpisodeFrames == 0) {
            state.PauseTiming();
            if (episodes++ > 0) broken += frames.broken();
            frames.startEpisode();
            bench::settleHeap();
            state.ResumeTiming();
        }
        frames.frame(draw);
    }
    broken += frames.broken();
    state.counters["broken_per_episode"] = static_cast<double>(broken) / static_cast<double>(episodes);
}

template <class Frame> void frames(benchmark::State& state, int width, int height, bool draw) {
    Frame frames(static_cast<int>(state.range(0)), width, height);
    runEpisodes(state, frames, draw);
}

// Headless, the game has its screen as it runs (the frame loop still asks it for events),
// though it draws nothing; the raw side needs none.
void BM_GameFrame(benchmark::State& state) {
    frames<GameFrame>(state, 1080, 1920, false);
}
void BM_RawFrame(benchmark::State& state) {
    frames<RawFrame>(state, 0, 0, false);
}
void BM_RawFramePunched(benchmark::State& state) {
    RawFrame frames(static_cast<int>(state.range(0)), 0, 0, &blockPunch());
    runEpisodes(state, frames, false);
}
void BM_GameFrameDrawn(benchmark::State& state) {
    frames<GameFrame>(state, 1080, 1920, true);
}
void BM_RawFrameDrawn(benchmark::State& state) {
    frames<RawFrame>(state, 1080, 1920, true);
}
void BM_GameFrameTinyScreen(benchmark::State& state) {
    frames<GameFrame>(state, 9, 16, true);
}
void BM_RawFrameTinyScreen(benchmark::State& state) {
    frames<RawFrame>(state, 9, 16, true);
}

constexpr int HeadlessEpisodes = 8;
constexpr int DrawnEpisodes = 2;

} // namespace

CORVEL_BENCH(BM_GameFrame)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(EpisodeFrames* HeadlessEpisodes)
    ->Unit(benchmark::kMicrosecond);
CORVEL_BENCH(BM_RawFrame)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(EpisodeFrames* HeadlessEpisodes)
    ->Unit(benchmark::kMicrosecond);
CORVEL_BENCH(BM_RawFramePunched)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(EpisodeFrames* HeadlessEpisodes)
    ->Unit(benchmark::kMicrosecond);
CORVEL_BENCH(BM_GameFrameTinyScreen)
    ->Arg(16)
    ->Iterations(EpisodeFrames* HeadlessEpisodes)
    ->Unit(benchmark::kMicrosecond);
CORVEL_BENCH(BM_RawFrameTinyScreen)
    ->Arg(16)
    ->Iterations(EpisodeFrames* HeadlessEpisodes)
    ->Unit(benchmark::kMicrosecond);
CORVEL_BENCH(BM_GameFrameDrawn)->Arg(16)->Iterations(EpisodeFrames* DrawnEpisodes);
CORVEL_BENCH(BM_RawFrameDrawn)->Arg(16)->Iterations(EpisodeFrames* DrawnEpisodes);

int main(int argc, char** argv) {
    return bench::runAndReport(argc, argv, [](const bench::RatioReporter& r) {
        r.printRatio("headless frame, 64x64 level and 1 ball, engine / raw Box2D step", "BM_GameFrame/1",
                     "BM_RawFrame/1", 3.0);
        r.printRatio("headless frame, 64x64 level and 16 balls, engine / raw Box2D step", "BM_GameFrame/16",
                     "BM_RawFrame/16", 0);
        r.printRatio("headless frame, 1 ball, engine / raw step keeping hit blocks through their punch",
                     "BM_GameFrame/1", "BM_RawFramePunched/1", 0);
        r.printRatio("headless frame, 16 balls, engine / raw step keeping hit blocks through their punch",
                     "BM_GameFrame/16", "BM_RawFramePunched/16", 1.15);
        r.printRatio("frame drawn on a 9x16 screen (no pixel fill), 16 balls, engine / raw",
                     "BM_GameFrameTinyScreen/16", "BM_RawFrameTinyScreen/16", 2.0);
        r.printRatio("frame drawn at 1080x1920, 16 balls, engine / raw step + opaque fills",
                     "BM_GameFrameDrawn/16", "BM_RawFrameDrawn/16", 0);
    });
}
