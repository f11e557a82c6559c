// The damage chain and level progression on a small real field: blocks break once and add
// to the score, the win test and its threshold guard, the loss when the last ball leaves,
// and the spawn chance from the level's progress.
#include "data/GameDatas.h"
#include "gameplay/BallScript.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/CollisionEventTrigger.h"
#include "gameplay/Damageable.h"
#include "gameplay/Damager.h"
#include "gameplay/DamagerAddList.h"
#include "gameplay/DamagerList.h"
#include "gameplay/Destroy.h"
#include "gameplay/DifficultyCurve.h"
#include "gameplay/GameState.h"
#include "gameplay/Instantiate.h"
#include "gameplay/Level.h"
#include "gameplay/SetRendererColor.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Analytics.h"
#include "shared/GameAssets.h"
#include "shared/IntVariableRatio.h"
#include "shared/LevelPictureList.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <fstream>

using namespace platform;
using namespace Game;

namespace {

constexpr int BallLayer = 8, BlockLayer = 9;

struct Field : ::testing::Test {
    Engine engine{options()};
    std::shared_ptr<GameDatas> datas = std::make_shared<GameDatas>();
    std::shared_ptr<GameAssets> assets = std::make_shared<GameAssets>();
    std::shared_ptr<IntVariable> score = std::make_shared<IntVariable>(0);
    std::shared_ptr<IntVariable> threshold = std::make_shared<IntVariable>(10);
    std::shared_ptr<IntVariable> level = std::make_shared<IntVariable>(1);
    std::shared_ptr<DamagerList> balls = std::make_shared<DamagerList>();
    Analytics* analytics = nullptr;
    const Template* ball = nullptr;
    const Template* block = nullptr;
    GameState* state = nullptr;
    Level* progression = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.createDisplay = false;
        return o;
    }
    Field() {
        addStandardSystems(engine);
        analytics = &engine.addService<Analytics>(engine.dataDirectory());
        Physics2D::of(engine)->setLayerName(BlockLayer, "Block");
        engine.shareService(datas);
        engine.shareService(assets);
        ball = &engine.templates().add("Ball", [this](SceneObject& root) {
            root.setLayer(BallLayer);
            root.addComponent<Rigidbody2D>().setBullet(true);
            root.addComponent<CircleCollider2D>(0.5f);
            root.addComponent<BallScript>();
            auto& damager = root.addComponent<Damager>();
            damager.m_damagedLayer = LayerMask(1) << BlockLayer;
            auto& add = root.addComponent<DamagerAddList>();
            add.m_damager = &damager;
            add.m_damagerList = balls;
        });
        assets->ballTemplate = ball;
        block = &engine.templates().add("Block", [this](SceneObject& root) {
            root.setLayer(BlockLayer);
            auto& r = root.addComponent<SpriteRenderer>();
            auto& color = root.addComponent<SetRendererColor>(&r, Color{0.2f, 0.4f, 0.6f, 1});
            auto& collider = root.addComponent<BoxCollider2D>(Vector2{1, 1});
            SceneObject& fxObject = root.createChild("FX");
            auto& fx = fxObject.addComponent<ParticleEmitter>();
            fx.stopAction = ParticleEmitter::StopAction::Destroy;
            fxObject.setActive(false);
            auto& spawner = root.addComponent<Instantiate>();
            TemplateInstance release;
            release.sceneObject = &fxObject;
            release.random = 100;
            spawner.cachedSceneObjects.push_back(release);
            auto& d = root.addComponent<Damageable>();
            d.useAction = true;
            auto& e = root.addComponent<BlockDamageableEvent>();
            e.m_damageable = &d;
            e.m_score = score;
            e.m_instantiate = &spawner;
            e.m_rendererColor = &color;
            e.m_destroyFX = &fx;
            e.m_collider = &collider;
        });
        SceneObject& game = engine.createObject("Game");
        state = &game.addComponent<GameState>();
        progression = &game.addComponent<Level>();
        progression->m_score = score;
        progression->m_scoreToLevel = threshold;
        progression->m_level = level;
        progression->m_damagerList = balls;
        datas->setLevel(3);
        engine.runFrame();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
    SceneObject& dropBall(Vector2 at) { return engine.instantiate(*ball, at); }
    BlockDamageableEvent& placeBlock(Vector2 at) {
        return *engine.instantiate(*block, at).getComponent<BlockDamageableEvent>();
    }
};

TEST_F(Field, ScoreReachingTheThresholdWinsOnceSavesTheLevelAndReportsTheLevelWon) {
    int wins = 0;
    state->onWin.add([&] { ++wins; });
    score->Set(9);
    score->Add(1);
    EXPECT_EQ(score->runtimeValue, 0);
    EXPECT_EQ(level->runtimeValue, 4);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(state->state, GameState::State::Win);
    ASSERT_EQ(analytics->count("level_up"), 1);
    EXPECT_EQ(analytics->events().back().parameters["value"], 3.0);
    EXPECT_EQ(datas->level(), 4);
    EXPECT_TRUE(datas->dirty());

    // A break after the win only raises the score again from its remainder.
    score->Add(4);
    EXPECT_EQ(level->runtimeValue, 4);
    EXPECT_EQ(wins, 1);
    // Twice the threshold in one change wins twice.
    score->Set(0);
    score->Add(20);
    EXPECT_EQ(wins, 3);
    EXPECT_EQ(level->runtimeValue, 6);
    EXPECT_EQ(score->runtimeValue, 0);
}

TEST_F(Field, AThresholdOfZeroOrBelowNeitherHangsNorWins) {
    LogCapture log;
    for (int t : {0, -5}) {
        threshold->Set(t);
        score->Add(1);
        score->Add(1);
    }
    EXPECT_EQ(state->state, GameState::State::Play);
    EXPECT_EQ(level->runtimeValue, 3) << "set from the saved level at the first frame";
    EXPECT_EQ(log.count("cannot be won"), 2) << "once per broken threshold, not per break";
}

TEST_F(Field, ABlockBreaksOnceAddsTheTruncatedDamageAndSwitchesOffAfterItsPunch) {
    struct Case {
        float damage;
        int added;
    };
    int i = 0;
    for (Case c : {Case{1.9f, 1}, Case{0.5f, 0}}) {
        score->Set(0);
        BlockDamageableEvent& b = placeBlock({static_cast<float>(i++) * 3, 0});
        frames(1);
        b.m_damageable->Damage(c.damage);
        b.m_damageable->Damage(5); // a second hit in the same step is ignored
        EXPECT_EQ(score->runtimeValue, c.added) << c.damage;
        EXPECT_TRUE(b.isTrigger);
        EXPECT_TRUE(b.sceneObject().activeSelf()) << "still punching";
        frames(40);
        EXPECT_FALSE(b.sceneObject().activeSelf()) << "broken";
        EXPECT_EQ(b.m_destroyFX->startColor, (Color{0.2f, 0.4f, 0.6f, 1}))
            << "the effect takes the block's colour";
    }
}

TEST_F(Field, ABallFallingOnABlockBreaksItAndTheScoreRises) {
    placeBlock({0, 0});
    placeBlock({5, 0}).sceneObject().setLayer(0); // not a damaged layer
    dropBall({0, 3});
    dropBall({5, 3});
    frames(120);
    EXPECT_EQ(score->runtimeValue, 1);
}

TEST_F(Field, TwoBallsHittingOneBlockInTheSameStepBreakItOnce) {
    BlockDamageableEvent& b = placeBlock({0, 0});
    // Side by side, falling together: both touch the block's top in the same physics step.
    dropBall({-0.5f, 3});
    dropBall({0.5f, 3});
    frames(120);
    EXPECT_TRUE(b.isTrigger);
    EXPECT_EQ(score->runtimeValue, 1);
}

TEST_F(Field, TheLastBallLeavingPlayLosesOnceAndANextLevelSpawnLosesNothing) {
    SceneObject& drain = engine.createObject("Drain");
    drain.transform().setPosition({0, -10});
    drain.addComponent<BoxCollider2D>(Vector2{20, 2}).setIsTrigger(true);
    auto& destroy = drain.addComponent<Destroy>();
    drain.addComponent<CollisionEventTrigger>().events.onTriggerEnter2D.add(
        [&destroy](Collider2D& c) { destroy.DestroyOther2D(c); });
    int losses = 0;
    state->onLoose.add([&] { ++losses; });
    progression->m_serveGraceSeconds = 0; // no serve's grace: the first drain already counts

    dropBall({-2, 0});
    dropBall({2, 3});
    EXPECT_EQ(balls->count(), 2);
    frames(150);
    EXPECT_EQ(balls->count(), 0) << "both drained";
    EXPECT_EQ(losses, 1) << "only the last one loses";
    EXPECT_EQ(analytics->count("number_of_loose"), 1);

    // Next level: the old balls go, a new one arrives in the same frame: no loss.
    state->Play();
    dropBall({0, 20});
    progression->NextLevel();
    frames(1);
    EXPECT_EQ(balls->count(), 1);
    EXPECT_EQ(losses, 1);

    // After a win the last ball leaving declares nothing.
    score->Set(10);
    ASSERT_EQ(state->state, GameState::State::Win);
    balls->DestroyAll();
    frames(1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(state->state, GameState::State::Win);
}

TEST_F(Field, TheKickerPadKicksTheBallUpOnEveryContact) {
    SceneObject& pad = engine.createObject("Platform (8)");
    pad.addComponent<BoxCollider2D>(Vector2{6, 0.5f});
    SceneObject& other = engine.createObject("Floor");
    other.transform().setPosition({10, 0});
    other.addComponent<BoxCollider2D>(Vector2{6, 0.5f});
    SceneObject& kicked = dropBall({0, 1});
    SceneObject& plain = dropBall({10, 1});
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, kicked.transform().position().y);
    }
    EXPECT_GT(highest, 10.0f) << "an impulse of 20 on a ball of mass 1";
    EXPECT_LT(plain.transform().position().y, 1.5f);
}

TEST(DifficultyCurve, ChanceFollowsProgressTimesCurveAndStopsAtMaxBalls) {
    Engine engine{Field::options()};
    auto score = std::make_shared<IntVariable>(0);
    auto total = std::make_shared<IntVariable>(10);
    auto chance = std::make_shared<IntVariable>(0);
    auto balls = std::make_shared<DamagerList>();
    auto& curve = engine.createObject("Curve").addComponent<DifficultyCurve>();
    curve.m_spawnRandom = chance;
    curve.m_spawnRatio = std::make_shared<IntVariableRatio>(score, total);
    curve.m_curve = Curve::linear(0, 0, 1, 0.8f); // 0.4 at progress 0.5
    curve.m_curveMultiplier = 50;
    curve.m_damagerList = balls;
    curve.m_maxBalls = 3;
    engine.runFrame();
    score->Set(5);
    EXPECT_EQ(chance->runtimeValue, 20);
    std::vector<Damager*> live;
    for (int i = 0; i < 3; ++i)
        balls->Add(&engine.createObject("Ball").addComponent<Damager>());
    score->Set(6);
    EXPECT_EQ(chance->runtimeValue, 0) << "three balls in play, three at most";
}

TEST(LevelPictureList, APictureWithoutAnOpaquePixelIsLeftOut) {
    auto dir = std::filesystem::temp_directory_path() / ("corvel-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> clear(4 * 4 * 4, 0), solid(4 * 4 * 4, 255);
    stbi_write_png((dir / "clear.png").string().c_str(), 4, 4, 4, clear.data(), 16);
    stbi_write_png((dir / "solid.png").string().c_str(), 4, 4, 4, solid.data(), 16);
    { std::ofstream(dir / "levels.json") << R"({"levels": ["clear.png", "solid.png"]})"; }
    LogCapture log;
    auto levels = LevelPictureList::load(dir / "levels.json");
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_TRUE(log.contains("clear.png: no opaque pixel"));
    std::filesystem::remove_all(dir);
}

} // namespace
