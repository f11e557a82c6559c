// The damage chain and level progression on a small real field: blocks break once and add
// to the score, the win test and its threshold guard, the loss when the last ball leaves,
// and the spawn chance from the level's progress.
#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "data/GameDatas.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/CollisionEventTrigger.h"
#include "gameplay/Damageable.h"
#include "gameplay/Damager.h"
#include "gameplay/DamagerList.h"
#include "gameplay/Destroy.h"
#include "gameplay/DifficultyCurve.h"
#include "gameplay/GameState.h"
#include "gameplay/LastBlocksPull.h"
#include "gameplay/Level.h"
#include "gameplay/SetRendererColor.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/Texture.h"
#include "platform/services/Analytics.h"
#include "remote/AnalyticsManager.h"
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

const Color BlockColor{0.2f, 0.4f, 0.6f, 1};

// The game's own ball and block templates, so a change in the real block is tested here.
struct Field : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // data and the raw pointers below, and outlives the data. Those pointers stay null until the
    // constructor body fills them.
    Engine engine{options()};
    content::GameData data;
    // These are references to the pointers inside data, not copies of them. What the constructor
    // stores in data later is therefore seen through them, and data has to stay declared above
    // them.
    std::shared_ptr<GameDatas>& datas = data.datas;
    std::shared_ptr<IntVariable>& score = data.score;
    std::shared_ptr<IntVariable>& threshold = data.blockCount; // a level is won at its block count
    std::shared_ptr<IntVariable>& level = data.level;
    std::shared_ptr<DamagerList>& balls = data.damagerList;
    Analytics* analytics = nullptr;
    const Template* ball = nullptr;
    const Template* block = nullptr;
    GameState* state = nullptr;
    Level* progression = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        return o;
    }
    Field() {
        addStandardSystems(engine);
        analytics = &engine.addService<Analytics>(engine.dataDirectory());
        engine.addService<Game::AnalyticsManager>(analytics);
        data.datas = std::make_shared<GameDatas>();
        data.assets = std::make_shared<GameAssets>();
        data.blockCount = std::make_shared<IntVariable>(10);
        content::installGameplay(engine, data);
        ball = data.assets->ballTemplate;
        block = &content::blockTemplate(engine, data);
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
    // Coloured the way the level builder colours a block from its pixel.
    BlockDamageableEvent& placeBlock(Vector2 at) {
        SceneObject& o = engine.instantiate(*block, at);
        // Each block gets a property block of its own along with the colour, which the break
        // effect is later compared with.
        o.getComponent<SetRendererColor>()->Init(std::make_shared<PropertyBlock>(), BlockColor);
        return *o.getComponent<BlockDamageableEvent>();
    }
};

TEST_F(Field, ScoreReachingTheThresholdWinsOnceSavesTheLevelAndReportsTheLevelWon) {
    int wins = 0;
    state->onWin.add([&] { ++wins; });
    // 9 is one short of the threshold of 10, so nothing is won yet. The next point reaches it, and
    // the win takes the 10 off again: 9 + 1 - 10 leaves 0.
    score->Set(9);
    score->Add(1);
    EXPECT_EQ(score->runtimeValue, 0);
    EXPECT_EQ(level->runtimeValue, 4);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(state->state, GameState::State::Win);
    ASSERT_EQ(analytics->count("level_up"), 1);
    // The event carries the level that was just won, 3, although the running and the saved level
    // have already moved on to 4. Reading the last event relies on no other event being logged
    // after it.
    EXPECT_EQ(analytics->events().back().parameters["value"], 3.0);
    EXPECT_EQ(datas->level(), 4);
    EXPECT_TRUE(datas->dirty());

    // A break after the win only raises the score again from its remainder.
    score->Add(4);
    EXPECT_EQ(level->runtimeValue, 4);
    EXPECT_EQ(wins, 1);
    // Twice the threshold in one change wins twice.
    score->Set(0);
    // 20 holds the threshold of 10 two times: 20 - 10 - 10 leaves 0, the wins go from 1 to 3 and
    // the level from 4 to 6.
    score->Add(20);
    EXPECT_EQ(wins, 3);
    EXPECT_EQ(level->runtimeValue, 6);
    EXPECT_EQ(score->runtimeValue, 0);
}

TEST_F(Field, AThresholdOfZeroOrBelowNeitherHangsNorWins) {
    LogCapture log;
    // Taking 0 or -5 off a score never brings it below such a threshold, so winning for as long as
    // the score is high enough would go on without end.
    for (int t : {0, -5}) {
        threshold->Set(t);
        score->Add(1);
        score->Add(1);
    }
    EXPECT_EQ(state->state, GameState::State::Play);
    EXPECT_EQ(level->runtimeValue, 3) << "set from the saved level at the first frame";
    // Two thresholds with two points each make four score changes, yet two messages: the complaint
    // is tied to the threshold's value.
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
        EXPECT_EQ(b.transform().childCount(), 0) << "an intact block carries no break effect";
        b.m_damageable->Damage(c.damage);
        b.m_damageable->Damage(5); // a second hit in the same step is ignored
        EXPECT_EQ(score->runtimeValue, c.added) << c.damage;
        EXPECT_TRUE(b.isTrigger);
        EXPECT_TRUE(b.sceneObject().activeSelf()) << "still punching";
        frames(40);
        EXPECT_FALSE(b.sceneObject().activeSelf()) << "broken";
        ASSERT_TRUE(b.m_destroyFX) << "made when the block broke";
        EXPECT_EQ(b.m_destroyFX->startColor, BlockColor) << "the effect takes the block's colour";
        EXPECT_TRUE(b.m_destroyFX->sceneObject().activeInHierarchy()) << "released from the block";
        EXPECT_EQ(b.m_destroyFX->transform().position(), b.transform().position());
        EXPECT_EQ(b.m_instantiate->cachedSceneObjects[0].sceneObject.get(), &b.m_destroyFX->sceneObject())
            << "its own cached list names its effect";
    }
    // The blocks share the template's lists: what a broken block filled in stays its own.
    EXPECT_FALSE(placeBlock({9, 0}).m_instantiate->cachedSceneObjects[0].sceneObject);
}

TEST_F(Field, ABallFallingOnABlockBreaksItAndTheScoreRises) {
    placeBlock({0, 0});
    // This second block differs from the first in its layer and place alone. If its ball broke it
    // too, the score at the end would be 2.
    placeBlock({5, 0}).sceneObject().setLayer(0); // not a damaged layer
    dropBall({0, 3});
    dropBall({5, 3});
    frames(120);
    EXPECT_EQ(score->runtimeValue, 1);
}

TEST_F(Field, TwoBallsHittingOneBlockInTheSameStepBreakItOnce) {
    BlockDamageableEvent& b = placeBlock({0, 0});
    // Side by side, falling together: both touch the block's top in the same physics step.
    dropBall({-content::tuning::BallRadius, 3});
    dropBall({content::tuning::BallRadius, 3});
    frames(120);
    EXPECT_TRUE(b.isTrigger);
    EXPECT_EQ(score->runtimeValue, 1);
}

TEST_F(Field, TheLastBallLeavingPlayLosesOnceAndANextLevelSpawnLosesNothing) {
    SceneObject& drain = engine.createObject("Drain");
    drain.transform().setPosition({0, -10});
    // The trigger covers x from -10 to 10 and y from -11 to -9, so both balls fall into it without
    // being stopped.
    drain.addComponent<BoxCollider2D>(Vector2{20, 2}).setIsTrigger(true);
    auto& destroy = drain.addComponent<Destroy>();
    drain.addComponent<CollisionEventTrigger>().events.onTriggerEnter2D.add(
        [&destroy](Collider2D& c) { destroy.DestroyOther2D(c); });
    int losses = 0;
    state->onLoose.add([&] { ++losses; });
    progression->m_serveGraceSeconds = 0; // no serve's grace: the first drain already counts

    // The start heights of 0 and 3 make the balls drain one after the other. The first leaves
    // while the second is still in play, which must not count as a loss.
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
    // This empties the list at once, which during play would be the last ball leaving. The state
    // has to stay at Win.
    balls->DestroyAll();
    frames(1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(state->state, GameState::State::Win);
}

TEST_F(Field, TheKickerPadKicksTheBallUpOnEveryContact) {
    // The two boxes have the same size and no script of their own. They differ in name and place,
    // and the ball has to be kicked by this one and not by the floor.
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
        // The ball comes down again after a kick, so the highest point is kept over all 60 frames;
        // its position at the end could be low.
        highest = std::max(highest, kicked.transform().position().y);
    }
    EXPECT_GT(highest, 10.0f) << "an impulse of 20 on a ball of mass 1";
    EXPECT_LT(plain.transform().position().y, 1.5f);
}

TEST_F(Field, BlocksBreakingTogetherStopAtTheBallCapAndALostLevelReleasesNoBall) {
    // Every break releases a ball, up to three in play.
    data.levelPoints->Set(20); // what the level is worth: the progress is a real ratio
    auto& curve = engine.find("Game")->addComponent<DifficultyCurve>();
    curve.m_spawnRandom = data.spawnChance;
    curve.m_spawnRatio = data.progress;
    curve.m_curve = Curve::constant(0, 1, 1);
    curve.m_curveMultiplier = 100;
    curve.m_damagerList = balls;
    curve.m_maxBalls = 3;
    progression->m_serveGraceSeconds = 0; // the loss below is not saved by a serve
    // Balls held still far from the blocks, so that only the breaks below count.
    auto still = [&](Vector2 at) { dropBall(at).getComponent<Rigidbody2D>()->setGravityScale(0); };
    still({-30, 30});
    std::vector<BlockDamageableEvent*> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back(&placeBlock({static_cast<float>(i) * 3 - 10, 0}));
    frames(1);
    // Six blocks in one step: their punches end in the same frame and each draws a ball.
    for (int i = 0; i < 6; ++i)
        blocks[static_cast<size_t>(i)]->m_damageable->Damage(1);
    ASSERT_EQ(data.spawnChance->runtimeValue, 100);
    frames(40);
    EXPECT_EQ(balls->count(), 3) << "the cap holds within one frame of breaks";
    EXPECT_EQ(data.spawnChance->runtimeValue, 0);

    // Two more blocks hit while balls are in play, then the last ball leaves: their punches
    // end under the lose popup.
    int losses = 0;
    state->onLoose.add([&] { ++losses; });
    curve.m_maxBalls = 10;
    blocks[6]->m_damageable->Damage(1);
    blocks[7]->m_damageable->Damage(1);
    ASSERT_EQ(data.spawnChance->runtimeValue, 100);
    for (int i = 0; i < balls->count(); ++i)
        engine.destroy(balls->Item(i)->sceneObject()); // as the drain takes them
    frames(1);
    ASSERT_EQ(losses, 1);
    ASSERT_EQ(balls->count(), 0);
    frames(40);
    EXPECT_FALSE(blocks[7]->sceneObject().activeSelf()) << "broken";
    EXPECT_EQ(balls->count(), 0) << "no ball released once the level is lost";
}

TEST_F(Field, TheLastTenthOfTheBlocksDrawsEachBallToTheNearestOne) {
    // A row of 20 blocks, x from -10 to 9.
    SceneObject& gridObject = engine.createObject("Grid");
    auto& grid = gridObject.addComponent<TextureToTemplateGrid>();
    grid.setSprite(std::make_shared<Texture>(20, 1, Color32{200, 80, 40, 255}));
    grid.setBlockTemplate(block);
    grid.setObjectNumber(threshold);
    grid.Convert();
    ASSERT_EQ(threshold->runtimeValue, 20);
    auto& pull = gridObject.addComponent<LastBlocksPull>();
    pull.m_textureToTemplateGrid = &grid;
    pull.m_damagerList = balls;
    pull.m_score = score;
    pull.m_levelPoints = threshold;
    pull.m_share = 0.1f;
    pull.m_acceleration = 10;
    // Two balls held up against gravity, one over each end of the row.
    auto held = [&](Vector2 at) -> Rigidbody2D& {
        auto& body = *dropBall(at).getComponent<Rigidbody2D>();
        body.setGravityScale(0);
        return body;
    };
    Rigidbody2D& leftBall = held({-7, 6});
    Rigidbody2D& rightBall = held({6, 6});
    frames(1);
    // All but the two end blocks, one by one: the pull starts with the 18th break, when 2 of
    // 20 are left, not with the 17th (3 left).
    for (int i = 1; i < 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(pull.pulling());
        grid.blocks[static_cast<size_t>(i)]->getComponent<BlockDamageableEvent>()->m_damageable->Damage(1);
        frames(1);
        if (i < 18) {
            EXPECT_EQ(leftBall.linearVelocity().magnitude(), 0.0f);
        }
    }
    ASSERT_TRUE(pull.pulling());
    frames(50); // 1 s
    const Vector2 leftEnd{-10, 0}, rightEnd{9, 0};
    for (auto [body, end] : {std::pair{&leftBall, leftEnd}, std::pair{&rightBall, rightEnd}}) {
        const Vector2 v = body->linearVelocity();
        const Vector2 towards = (end - body->position()).normalized();
        EXPECT_GT(v.normalized().x * towards.x + v.normalized().y * towards.y, 0.95f)
            << "towards the nearest intact block";
        EXPECT_NEAR(v.magnitude(), 10.0f, 1.5f) << "10 units per second squared for a second";
    }
    // The last block broken: nothing left to draw them.
    grid.blocks[0]->getComponent<BlockDamageableEvent>()->m_damageable->Damage(1);
    grid.blocks[19]->getComponent<BlockDamageableEvent>()->m_damageable->Damage(1);
    EXPECT_FALSE(pull.pulling());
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
    // The curve runs straight from 0 at the start to 0.8 at full progress. A score of 5 out of 10
    // is 0.5, which gives 0.4, and times the multiplier of 50 that is the 20 expected below.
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
    // The score moves so that the chance is worked out again with the balls added. Without the
    // limit, 0.6 of the way would give 0.48 times 50, which is 24.
    score->Set(6);
    EXPECT_EQ(chance->runtimeValue, 0) << "three balls in play, three at most";
}

TEST(DifficultyCurve, AProgressOverNoThresholdGivesNoExtraBall) {
    // A level without blocks needs a score of 0: 0 / 0 and x / 0 are no point on the curve.
    for (int progress : {0, 5, -5}) {
        Engine engine{Field::options()};
        auto score = std::make_shared<IntVariable>(0);
        auto total = std::make_shared<IntVariable>(0);
        auto chance = std::make_shared<IntVariable>(7);
        auto& curve = engine.createObject("Curve").addComponent<DifficultyCurve>();
        curve.m_spawnRandom = chance;
        curve.m_spawnRatio = std::make_shared<IntVariableRatio>(score, total);
        curve.m_curve = Curve::linear(0, 0.2f, 1, 0.8f);
        curve.m_curveMultiplier = 50;
        curve.m_damagerList = std::make_shared<DamagerList>();
        engine.runFrame();
        score->Set(progress == 0 ? 1 : 0); // a change, so the chance is worked out
        score->Set(progress);
        EXPECT_EQ(chance->runtimeValue, 0) << progress << " / 0";
    }
}

TEST(LevelPictureList, APictureWithoutAnOpaquePixelIsLeftOut) {
    // The process id in the folder's name keeps test runs at the same time from writing into each
    // other's pictures.
    auto dir = std::filesystem::temp_directory_path() / ("corvel-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // 4 by 4 pixels of four bytes each, with 16 bytes to a row. All zeros means alpha 0
    // everywhere, all 255 means every pixel is opaque.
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
