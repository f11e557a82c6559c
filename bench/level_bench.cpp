// A level change against its raw yardstick measured in the same run, and the heap a level
// holds. The game's side is the main scene's level machinery on its real block template: the
// level progression rebuilds the grid (the old grid torn down at the end of that frame, a new
// ball of the real ball template served), then one frame with exactly one physics step, in
// which the new blocks join the world. The raw side does the same work in a warm b2World the
// fastest fair way: the old grid's boxes out first, the new ones grouped on shared static
// bodies as the physics layer groups them (onto the emptied bodies or onto new ones, the
// faster counts), the old ball out and a new one in, one step.
//   - BM_LevelChange/<side> vs BM_RawLevelChange/<side>/<bodies kept>: every change timed on
//     its own, the median and the worst of each repetition (100 changes; 10 at 256 x 256).
//     Targets at 64 x 64: the fastest repetition's median at most 1.5x raw's; the worst at
//     most 2x the median in every repetition (a rare slow change need not come in the
//     fastest one; other work on the machine can raise this, so read it on a quiet one). The
//     cost per block at 16 x 16, 64 x 64 and 256 x 256 beside raw's: raw Box2D's own grows
//     with the world (a deeper tree, less of it in cache), so flatness is judged on the
//     engine's cost in units of raw's: the largest at most 1.3x the smallest. Beside each side,
//     for reading, where a change's time goes: the engine's rebuild, its frame up to the end of
//     the physics step and the rest of that frame (the old grid's destruction); raw's boxes out
//     and in, and its step.
//   - the heap per block with the blocks' fixtures and the ball in the world, after the first
//     build and after one and ten level changes (target: at most 700 bytes after the build and after
//     ten changes), against raw Box2D's grouped boxes; and the highest heap during a 256 x 256
//     change against the heap of the level as built (target: at most 1.2x).
#include "GameBench.h"
#include "RawWorld.h"

#include "content/PiecesContent.h"
#include "gameplay/GameState.h"
#include "gameplay/Level.h"
#include "gameplay/LevelScore.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/Physics2D.h"

#include "BenchRatios.h"
#include "GameLevel.h"

#include <box2d/box2d.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

using namespace platform;
using bench::GameLevel;

namespace {

constexpr int Side = 64;
constexpr int Largest = Game::TextureToTemplateGrid::MaxPictureSide;
constexpr int Sides[] = {16, Side, Largest};
constexpr int WeighedChanges = 10;

// Bytes the heap has handed out, including blocks mapped on their own.
double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Bytes freed to the heap and kept in its free lists for reuse (never handed back to the
// system here: see bench::keepHeapWarm). Not counted above, shown beside it.
double heapFreeLists() {
    return static_cast<double>(mallinfo2().fordblks);
}

// What the engine's scene objects and components take from the heap in bulk: the object
// pool's chunks and the handle table's pages (part of the in-use figure).
double objectMemory() {
    return static_cast<double>(pool::chunkBytes() + Object::handleTableBytes());
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A change in two parts, each timed on its own. The engine's: the rebuild (the old colliders
// out, the new grid made) and its frame (starts, the new colliders in, the step, and the old
// grid's end-of-frame destruction), the frame split at the end of its physics step. Raw
// Box2D's: old boxes out and new ones in, then the step.
struct ChangePhases {
    std::vector<double> first, second, third; // milliseconds
    using Time = std::chrono::steady_clock::time_point;
    static double ms(Time from, Time to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    }
    void add(Time start, Time split, Time end) {
        first.push_back(ms(start, split));
        second.push_back(ms(split, end));
    }
    void add(Time start, Time split, Time stepEnd, Time end) {
        add(start, split, stepEnd);
        third.push_back(ms(stepEnd, end));
    }
    // Medians of each part, as counters of the repetition.
    void report(benchmark::State& state) const {
        state.counters["first_ms"] = median(first);
        state.counters["second_ms"] = median(second);
        if (!third.empty()) state.counters["third_ms"] = median(third);
    }
};

// When the engine's frame ends its physics step (stepped after the physics system).
class StepClock : public EngineSystem {
public:
    void fixedStep(float) override { stepEnd = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point stepEnd;
};

// The game's level with its change timed in parts.
struct PhasedLevel {
    explicit PhasedLevel(int side) : game(side), clock(game.engine.addSystem<StepClock>()) {}
    void change() {
        const auto start = std::chrono::steady_clock::now();
        game.level->RestartLevel();
        const auto rebuilt = std::chrono::steady_clock::now();
        game.engine.runFrame();
        phases.add(start, rebuilt, clock.stepEnd, std::chrono::steady_clock::now());
    }
    int blocks() const { return game.blocks(); }
    GameLevel game;
    StepClock& clock;
    ChangePhases phases;
};

// The same grid in raw Box2D: the builder's layout and cell size, boxes of the block's
// material grouped as the physics layer groups colliders without a body; a ball at the spawn.
class RawLevel {
public:
    RawLevel(int side, bool keepBodies) : m_side(side), m_keepBodies(keepBodies) {
        build();
        m_world.Step(StepSeconds, 8, 3);
    }
    // Old boxes and ball out, the new ones in, one step.
    void change() {
        const auto start = std::chrono::steady_clock::now();
        if (m_keepBodies) {
            // Newest first: each is then the head of its body's fixture list, as fast as it gets.
            for (auto f = m_fixtures.rbegin(); f != m_fixtures.rend(); ++f)
                (*f)->GetBody()->DestroyFixture(*f);
        } else {
            for (b2Body* body : m_bodies)
                m_world.DestroyBody(body);
            m_bodies.clear();
        }
        m_fixtures.clear();
        m_world.DestroyBody(m_ball);
        build();
        const auto built = std::chrono::steady_clock::now();
        m_world.Step(StepSeconds, 8, 3);
        phases.add(start, built, std::chrono::steady_clock::now());
    }
    int blocks() const { return static_cast<int>(m_fixtures.size()); }
    ChangePhases phases;

private:
    static constexpr float StepSeconds = 0.02f;
    void build() {
        const float cell = std::min(1.0f, content::field::GridSize / static_cast<float>(m_side));
        const float half = static_cast<float>(m_side) / 2;
        const Vector2 origin = content::field::GridCentre;
        b2PolygonShape box;
        b2FixtureDef def;
        def.shape = &box;
        def.density = 0;
        def.friction = 0.2f;
        def.restitution = content::tuning::BlockBounciness;
        for (int x = 0; x < m_side; ++x)
            for (int y = 0; y < m_side; ++y) {
                const size_t i = m_fixtures.size();
                if (i / bench::raw::ShapesPerBody == m_bodies.size()) {
                    b2BodyDef body;
                    m_bodies.push_back(m_world.CreateBody(&body));
                }
                const b2Vec2 centre(origin.x + (static_cast<float>(x) - half) * cell,
                                    origin.y + (static_cast<float>(y) - half) * cell);
                box.SetAsBox(cell / 2, cell / 2, centre, 0);
                m_fixtures.push_back(m_bodies[i / bench::raw::ShapesPerBody]->CreateFixture(&def));
            }
        m_ball = bench::raw::addBall(m_world, content::field::BallSpawn, {0, 0});
    }

    int m_side;
    bool m_keepBodies;
    b2World m_world{b2Vec2(0, content::tuning::Gravity)};
    std::vector<b2Body*> m_bodies; // shared static bodies
    std::vector<b2Fixture*> m_fixtures;
    b2Body* m_ball = nullptr;
};

// Every change timed on its own: the repetition's median and worst, in milliseconds.
template <class Level> void timeChanges(benchmark::State& state, Level& level) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.change();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["worst_per_median"] = ms.back() / ms[ms.size() / 2];
    state.counters["blocks"] = level.blocks();
}

void BM_LevelChange(benchmark::State& state) {
    PhasedLevel level(static_cast<int>(state.range(0)));
    level.game.engine.runFrame(); // the first build
    timeChanges(state, level);
    level.phases.report(state);
    state.counters["colliders_in_world"] = level.game.physics->staticColliderCount();
}

// Arguments: side, 1 to refill the emptied shared bodies (0: new shared bodies each time).
void BM_RawLevelChange(benchmark::State& state) {
    RawLevel raw(static_cast<int>(state.range(0)), state.range(1) != 0);
    timeChanges(state, raw);
    raw.phases.report(state);
}

CORVEL_BENCH(BM_LevelChange)->Arg(16)->Arg(Side)->Iterations(100);
CORVEL_BENCH(BM_LevelChange)->Arg(Largest)->Iterations(10);
CORVEL_BENCH(BM_RawLevelChange)
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({Side, 0})
    ->Args({Side, 1})
    ->Iterations(100);
CORVEL_BENCH(BM_RawLevelChange)->Args({Largest, 0})->Args({Largest, 1})->Iterations(10);

// The heap where a level change holds the most: after the step that brought the new grid
// in, and after the frame's updates, before the old grid's end-of-frame destruction.
class HeapPeak : public EngineSystem {
public:
    void fixedStep(float) override { sample(); }
    void afterUpdate() override { sample(); }
    void sample() { m_peak = std::max(m_peak, heapInUse()); }
    void reset() { m_peak = 0; }
    double peak() const { return m_peak; }

private:
    double m_peak = 0;
};

// A level's heap over the heap before it was built: per block after the first build, after
// one and after WeighedChanges level changes; and the highest heap during any of those
// changes. The level as built is the steady level: what a change keeps beyond it (freed
// memory held for reuse) is left over from its peak, so it would hide part of that peak.
struct LevelHeap {
    double built = 0, afterOne = 0, afterAll = 0, peak = 0;
    double freeBuilt = 0, freeAfterOne = 0, freeAfterAll = 0;          // the heap's free lists, per block
    double objectsBuilt = 0, objectsAfterOne = 0, objectsAfterAll = 0; // the object pool and handles
    bool allInWorld = true;
};

LevelHeap weighGame(int side) {
    GameLevel game(side);
    HeapPeak& probe = game.engine.addSystem<HeapPeak>();
    LevelHeap heap;
    const double before = heapInUse(), freeBefore = heapFreeLists(), objectsBefore = objectMemory();
    // The level as a player finds it, with its ball in the world as the raw level has: one more
    // shape can double the broad-phase tree, so weighing the grid alone would flatter it.
    game.engine.instantiate(*game.ball, content::field::BallSpawn, 0, nullptr);
    game.engine.runFrame();
    const double blocks = game.blocks();
    heap.allInWorld = game.physics->staticColliderCount() == game.blocks();
    heap.built = (heapInUse() - before) / blocks;
    heap.freeBuilt = (heapFreeLists() - freeBefore) / blocks;
    heap.objectsBuilt = (objectMemory() - objectsBefore) / blocks;
    for (int i = 1; i <= WeighedChanges; ++i) {
        probe.reset();
        game.level->RestartLevel();
        probe.sample(); // both grids' objects are alive here
        game.engine.runFrame();
        const double after = (heapInUse() - before) / blocks;
        const double free = (heapFreeLists() - freeBefore) / blocks;
        const double objects = (objectMemory() - objectsBefore) / blocks;
        heap.peak = std::max(heap.peak, (probe.peak() - before) / blocks);
        heap.allInWorld = heap.allInWorld && game.physics->staticColliderCount() == game.blocks();
        if (i == 1) {
            heap.afterOne = after;
            heap.freeAfterOne = free;
            heap.objectsAfterOne = objects;
        }
        heap.afterAll = after;
        heap.freeAfterAll = free;
        heap.objectsAfterAll = objects;
    }
    return heap;
}

LevelHeap weighRaw(int side) {
    const double before = heapInUse();
    LevelHeap heap;
    RawLevel raw(side, true);
    const double blocks = raw.blocks();
    heap.built = (heapInUse() - before) / blocks;
    for (int i = 1; i <= WeighedChanges; ++i)
        raw.change();
    heap.afterAll = (heapInUse() - before) / blocks;
    return heap;
}

std::string sideName(int side) {
    return std::to_string(side) + "x" + std::to_string(side);
}

// The fastest raw way of changing a level of this side, by its median.
std::string fastestRaw(const bench::RatioReporter& r, int side) {
    const std::string refill = "BM_RawLevelChange/" + std::to_string(side) + "/1";
    const std::string replace = "BM_RawLevelChange/" + std::to_string(side) + "/0";
    const double a = r.counter(refill, "median_ms"), b = r.counter(replace, "median_ms");
    return b > 0 && (a <= 0 || b < a) ? replace : refill;
}

void reportChanges(const bench::RatioReporter& r) {
    const std::string ours = "BM_LevelChange/" + std::to_string(Side), yardstick = fastestRaw(r, Side);
    const double median = r.counter(ours, "median_ms"), rawMedian = r.counter(yardstick, "median_ms");
    if (median > 0 && rawMedian > 0) {
        bench::printFigure("64x64 level change, median of 100", median, "ms", 4);
        bench::printFigure("  worst of those 100", r.counter(ours, "worst_ms"), "ms", 0);
        bench::printFigure("  raw Box2D, old boxes out first, grouped: median", rawMedian, "ms", 0);
        bench::printRatio("64x64 level change, median, engine / raw Box2D", median / rawMedian, 1.5);
        bench::printRatio("64x64 level change, worst of 100 / median, engine, the largest over repetitions",
                          r.largestCounter(ours, "worst_per_median"), 2.0);
        // Raw Box2D's changes all do the same work: its figure shows what other work added.
        bench::printRatio("  raw Box2D, the same", r.largestCounter(yardstick, "worst_per_median"), 0);
    }
    // Over the sides, the smallest and largest of: the engine's cost per block, raw's, and
    // the engine's in units of raw's.
    double least[3] = {0, 0, 0}, most[3] = {0, 0, 0};
    for (int side : Sides) {
        const std::string name = "BM_LevelChange/" + std::to_string(side), rawName = fastestRaw(r, side);
        const double blocks = r.counter(name, "blocks"), ms = r.counter(name, "median_ms");
        const double rawMs = r.counter(rawName, "median_ms");
        if (blocks <= 0 || ms <= 0 || rawMs <= 0) return;
        const double perBlock[3] = {ms * 1000 / blocks, rawMs * 1000 / blocks, ms / rawMs};
        // What the engine adds per block: flat over the sides when the engine's own work has no
        // fixed part, growing where its objects fall out of cache.
        std::cout << "level change " << sideName(side) << ", median: " << perBlock[0]
                  << " us per block, raw Box2D " << perBlock[1] << " us; engine / raw " << perBlock[2]
                  << "x; engine over raw " << perBlock[0] - perBlock[1] << " us per block\n";
        // Where the time goes, in us per block (medians of each part, so they need not add up).
        const auto part = [&](const std::string& bench, const char* key) {
            return r.counter(bench, key) * 1000 / blocks;
        };
        std::cout << "  engine: rebuild " << part(name, "first_ms") << ", frame to its step's end "
                  << part(name, "second_ms") << ", rest of the frame (the old grid destroyed) "
                  << part(name, "third_ms") << "; raw: boxes out and in " << part(rawName, "first_ms")
                  << ", step " << part(rawName, "second_ms") << "\n";
        for (int i = 0; i < 3; ++i) {
            least[i] = least[i] > 0 ? std::min(least[i], perBlock[i]) : perBlock[i];
            most[i] = std::max(most[i], perBlock[i]);
        }
    }
    bench::printRatio("level change cost per block over raw's, largest / smallest of 16x16, 64x64, 256x256",
                      most[2] / least[2], 1.3);
    bench::printRatio("  engine's cost per block alone, largest / smallest", most[0] / least[0], 0);
    bench::printRatio("  raw Box2D's, largest / smallest", most[1] / least[1], 0);
}

void reportHeap(const LevelHeap& game, const LevelHeap& raw, const LevelHeap& largest) {
    if (!game.allInWorld || !largest.allInWorld)
        std::cout << "WEIGHED WRONG: not every block's collider was in the physics world\n";
    bench::printFigure("heap per block, 64x64 level, fixtures in the world", game.built, "B", 700);
    bench::printFigure("  after one level change", game.afterOne, "B", 0);
    bench::printFigure("heap per block after ten level changes", game.afterAll, "B", 700);
    std::cout << "  beside those, freed and kept in the heap's free lists for reuse: " << game.freeBuilt
              << " B per block as built, " << game.freeAfterOne << " B after one change, "
              << game.freeAfterAll << " B after ten\n";
    std::cout << "  of the in-use figures, the object pool's chunks and the handle table's pages: "
              << game.objectsBuilt << " B per block as built, " << game.objectsAfterOne
              << " B after one change, " << game.objectsAfterAll << " B after ten\n";
    std::cout << "  raw Box2D boxes grouped as the physics layer groups them: " << raw.built
              << " B, after ten changes " << raw.afterAll << " B\n";
    bench::printRatio("  heap per block, engine / raw Box2D", game.built / raw.built, 0);
    constexpr double perBlockToMiB = Largest * Largest / (1024.0 * 1024.0);
    std::cout << "  256x256 level: " << largest.built * perBlockToMiB << " MiB built, at most "
              << largest.peak * perBlockToMiB << " MiB during a change, " << largest.afterAll * perBlockToMiB
              << " MiB after ten changes\n";
    bench::printRatio("peak heap during a 256x256 level change / the level as built",
                      largest.peak / largest.built, 1.2);
}

} // namespace

int main(int argc, char** argv) {
    // Weighed first, in a fresh process: memory the engine recycled from the benchmarks' builds
    // would otherwise be counted as free. The 256 x 256 level comes last: it may still reuse a
    // little of what the 64 x 64 one recycled, which can only raise its peak ratio.
    bench::keepHeapWarm();
    const LevelHeap game = weighGame(Side), raw = weighRaw(Side), largest = weighGame(Largest);
    return bench::runAndReport(argc, argv, [&](const bench::RatioReporter& r) {
        reportChanges(r);
        reportHeap(game, raw, largest);
    });
}
