#include "PlaytestRun.h"

#include "content/GameContent.h"
#include "gameplay/DamagerList.h"
#include "gameplay/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Texture.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace playtest {

namespace {

// Below this speed a ball counts as resting (the same threshold the nudge uses).
constexpr float RestSpeed = 0.5f;

struct RestWatch {
    struct Ball {
        platform::Ref<platform::SceneObject> object;
        double still = 0;
    };
    std::vector<Ball> balls;
    double longest = 0;

    // The list is rebuilt each frame, carrying over the time of balls seen before. A ball that has
    // gone is dropped, but longest keeps its record.
    void observe(Game::DamagerList& list, double dt) {
        std::vector<Ball> next;
        for (int i = 0; i < list.count(); ++i) {
            Game::Damager* d = list.Item(i);
            if (!d) continue;
            platform::SceneObject* object = &d->sceneObject();
            double still = 0;
            for (const Ball& b : balls)
                if (b.object.get() == object) still = b.still;
            auto* body = object->getComponent<platform::Rigidbody2D>();
            // One fast frame resets the count: after three slow frames of 0.02 s, still returns to
            // 0 and longest stays at 0.06. A ball without a body counts as moving.
            still = body && body->linearVelocity().magnitude() < RestSpeed ? still + dt : 0;
            longest = std::max(longest, still);
            next.push_back({object, still});
        }
        balls = std::move(next);
    }
};

} // namespace

int pictureCount(const std::filesystem::path& assets) {
    auto config = Game::GameConfig::load(assets / "config/GameConfig.json", assets);
    return static_cast<int>(config->game.levels.size());
}

RunResult playLevel(int picture, std::uint64_t seed, content::BotKind bot, double maxSeconds,
                    const std::filesystem::path& assets) {
    platform::Log::setConsoleEnabled(false);
    RunResult r;
    r.bot = bot;
    r.picture = picture;
    r.seed = seed;
    platform::EngineOptions options;
    options.headless = true;
    options.seed = seed;
    options.assetsDirectory = assets;
    platform::Engine engine(options); // a fresh temporary data folder of its own
    auto data = content::installGame(engine);
    data->autoplay = true;
    data->bot = bot;
    auto& levels = data->config->game.levels;
    if (picture < 0 || picture >= static_cast<int>(levels.size())) return r;
    // The picture alone in the list, as often as the list is long: its level shows it, and so
    // does every draw. It plays at its level's difficulty; the pictures only reached at
    // random (the first and the last) at that of the first level of random draws.
    const int count = static_cast<int>(levels.size());
    data->startLevel = picture == 0 ? count - 1 : picture;
    auto chosen = levels[static_cast<size_t>(picture)];
    levels.assign(levels.size(), chosen);
    r.pictureName = chosen->name();
    engine.loadScene(0);

    // Up to the main scene's first frame: the level starts there.
    for (int i = 0; i < 3600 && !Game::GameState::instance(); ++i)
        engine.runFrame();
    Game::GameState* state = Game::GameState::instance();
    if (!state) return r;
    engine.runFrame();
    const double start = engine.time().time;
    r.blocks = data->blockCount->runtimeValue;
    // Progress is counted in points (pieces are worth more than one): what is left of
    // the level is what its blocks are still worth.
    const int points = data->levelPoints->runtimeValue;
    bool won = false;
    // The try under way began here; its last tenth of blocks began at lastTenthAt (< 0: not
    // reached yet). Play again with nothing broken is a retry (a continue keeps the score).
    double tryStart = start, lastTenthAt = -1;
    auto onPlay = state->onPlay.subscribe([&] {
        if (data->score->runtimeValue != 0) return;
        tryStart = engine.time().time;
        lastTenthAt = -1;
    });
    auto onWin = state->onWin.subscribe([&] {
        won = true;
        const double now = engine.time().time;
        // The last tenth and the win within one frame: none of the try's time went on it.
        if (lastTenthAt >= 0 && now > tryStart) r.lastTenthShare = (now - lastTenthAt) / (now - tryStart);
    });
    auto onLoose = state->onLoose.subscribe([&] {
        ++r.losses;
        const int broken = data->score->runtimeValue;
        r.blocksLeftAtLosses.push_back(points - broken);
        if (r.firstLossAt >= 0) return;
        r.firstLossAt = engine.time().time - start;
        r.brokenAtFirstLoss = points > 0 ? static_cast<double>(broken) / points : 0;
    });
    RestWatch rest;
    while (!won && engine.time().time - start < maxSeconds) {
        engine.runFrame();
        rest.observe(*data->damagerList, engine.time().deltaTime);
        r.mostBalls = std::max(r.mostBalls, data->damagerList->count());
        const int left = points - data->score->runtimeValue;
        if (lastTenthAt < 0 && 10 * left <= points) lastTenthAt = engine.time().time;
    }
    r.cleared = won;
    r.seconds = engine.time().time - start;
    r.longestRest = rest.longest;
    return r;
}

std::string encode(const RunResult& r) {
    std::ostringstream out;
    out << content::botKindName(r.bot) << ' ' << r.picture << ' ' << r.seed << ' '
        << (r.pictureName.empty() ? "-" : r.pictureName) << ' ' << r.blocks << ' ' << (r.cleared ? 1 : 0)
        << ' ' << r.seconds << ' ' << r.losses << ' ' << r.longestRest << ' ' << r.lastTenthShare << ' '
        << r.firstLossAt << ' ' << r.brokenAtFirstLoss << ' ' << r.mostBalls << ' '
        << r.blocksLeftAtLosses.size();
    for (int left : r.blocksLeftAtLosses)
        out << ' ' << left;
    return out.str();
}

bool decode(const std::string& line, RunResult& r) {
    std::istringstream in(line);
    int cleared = 0;
    size_t count = 0;
    std::string bot;
    if (!(in >> bot >> r.picture >> r.seed >> r.pictureName >> r.blocks >> cleared >> r.seconds >> r.losses >>
          r.longestRest >> r.lastTenthShare >> r.firstLossAt >> r.brokenAtFirstLoss >> r.mostBalls >> count))
        return false;
    const auto kind = content::botKindNamed(bot);
    if (!kind) return false;
    r.bot = *kind;
    r.cleared = cleared != 0;
    r.blocksLeftAtLosses.resize(count);
    for (int& left : r.blocksLeftAtLosses)
        if (!(in >> left)) return false;
    return true;
}

} // namespace playtest
