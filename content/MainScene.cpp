#include "content/MainScene.h"

#include "app/ApplicationManager.h"
#include "app/MainSceneManager.h"
#include "content/AdsContent.h"
#include "content/FeedbackContent.h"
#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainSceneUI.h"
#include "content/PiecesContent.h"
#include "content/autoplay/AutoplayBot.h"
#include "content/autoplay/MasherBot.h"
#include "data/GameDatas.h"
#include "gameplay/BallScript.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/Camera2DResizer.h"
#include "gameplay/CollisionEventTrigger.h"
#include "gameplay/Damageable.h"
#include "gameplay/Destroy.h"
#include "gameplay/DifficultyByLevel.h"
#include "gameplay/DifficultyCurve.h"
#include "gameplay/Flipper.h"
#include "gameplay/FlipperChargeLook.h"
#include "gameplay/GamePause.h"
#include "gameplay/GameSounds.h"
#include "gameplay/GameState.h"
#include "gameplay/Instantiate.h"
#include "gameplay/KickerFlash.h"
#include "gameplay/LastBlocksPull.h"
#include "gameplay/Level.h"
#include "gameplay/LevelScore.h"
#include "gameplay/PiecePlacer.h"
#include "gameplay/ServeGraceGlow.h"
#include "gameplay/SetRendererColor.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "input/FlipperKeys.h"
#include "input/InputManager.h"
#include "input/MobileInputs.h"
#include "input/OptimizedShotAreaEvent.h"
#include "input/ShotArea.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include <cmath>
#include <random>

namespace content {

using namespace platform;

const Template& breakEffectTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("Break FX")) return *existing;
    return engine.templates().add("Break FX", [](SceneObject& root) {
        auto& fx = root.addComponent<ParticleEmitter>();
        fx.emitCount = 10;
        fx.setSortingOrder(1);
        // Released from the block, it cleans up after itself; until then it waits switched off.
        fx.stopAction = ParticleEmitter::StopAction::Destroy;
        root.setActive(false);
    });
}

const Template& blockTemplate(Engine& engine, const GameData& data) {
    if (const Template* existing = engine.templates().find("Block")) return *existing;
    // One material for every block: blocks differ only in their colour override.
    auto material = std::make_shared<Material>("Block");
    auto score = data.score;
    auto spawnChance = data.spawnChance;
    const Template* ball = data.assets ? data.assets->ballTemplate : nullptr;
    const Template* breakEffect = &breakEffectTemplate(engine);
    // The spawner's lists, the same for every block: each block shares them. The cached list
    // names the break effect, which the block makes when it breaks and then releases.
    Game::TemplateInstanceList released, spawned;
    Game::TemplateInstance release;
    release.sceneTemplate = breakEffect;
    release.random = 100;
    released.push_back(release);
    if (ball) {
        Game::TemplateInstance extraBall;
        extraBall.sceneTemplate = ball;
        extraBall.randomReference = spawnChance;
        spawned.push_back(extraBall);
    }
    auto recipe = [material, score, released, spawned](SceneObject& root) {
        root.setLayer(layers::Block);
        root.reserveComponents(6);
        auto& renderer = root.addComponent<SpriteRenderer>(Vector2{0.9f, 0.9f});
        renderer.sharedMaterial = material;
        auto& color = root.addComponent<Game::SetRendererColor>(&renderer);
        auto& collider = root.addComponent<BoxCollider2D>(Vector2{1, 1});
        collider.setMaterial({0.2f, tuning::BlockBounciness});

        auto& spawner = root.addComponent<Game::Instantiate>();
        spawner.cachedSceneObjects = released;
        spawner.templates = spawned;

        auto& damageable = root.addComponent<Game::Damageable>();
        damageable.useAction = true;
        auto& reaction = root.addComponent<Game::BlockDamageableEvent>();
        reaction.m_damageable = &damageable;
        reaction.m_score = score.get();
        reaction.m_instantiate = &spawner;
        reaction.m_rendererColor = &color;
        reaction.m_collider = &collider;
        reaction.punchScale = {{0.35f, 0.35f, 0}, 0.2f, 6, 0.5f};
    };
    return engine.templates().add("Block", recipe);
}

namespace {

Camera2DResizer& buildCamera(Engine& engine) {
    SceneObject& object = engine.createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition({0, 0, -10});
    Camera& camera = object.addComponent<Camera>();
    camera.backgroundColor = {0.07f, 0.08f, 0.14f, 1};
    // The field is framed at 9:16 on every screen: a taller phone sees the walls run on above
    // and below it (its notch and home bar sit there); a wider screen, a tablet or a landscape
    // window, gets bars at the sides.
    auto& framing = object.addComponent<Camera2DResizer>();
    framing.targetOrthographicSize = field::HalfHeight;
    framing.targetAspectRatio = {2 * field::HalfWidth, 2 * field::HalfHeight};
    framing.largestResizeMode = Camera2DResizer::ResizeMode::Crop;
    framing.narrowResizeMode = Camera2DResizer::ResizeMode::Zoom;
    return framing;
}

// Every wall is coloured by the one shared material.
SceneObject& wall(SceneObject& parent, const std::shared_ptr<Material>& material, const char* name,
                  Vector2 centre, Vector2 size, float degrees = 0) {
    SceneObject& object = parent.createChild(name);
    object.setLayer(layers::Wall);
    object.transform().setLocalPosition(centre);
    object.transform().setLocalRotation(degrees);
    object.addComponent<SpriteRenderer>(size).sharedMaterial = material;
    object.addComponent<BoxCollider2D>(size).setMaterial({0.2f, tuning::WallBounciness});
    return object;
}

// A slanted guide from a to b: a wall strip whose upper face runs along the segment.
void guide(SceneObject& parent, const std::shared_ptr<Material>& material, const char* name, Vector2 a,
           Vector2 b, float thickness) {
    const Vector2 d = b - a;
    const float degrees = std::atan2(d.y, d.x) * math::Rad2Deg;
    const Vector2 normal = Vector2{-d.y, d.x}.normalized();
    const Vector2 centre = (a + b) * 0.5f - normal * (thickness * 0.5f);
    // Dull, so that a ball rolls down to its flipper instead of bouncing over into the gap.
    wall(parent, material, name, centre, {d.magnitude(), thickness}, degrees)
        .getComponent<BoxCollider2D>()
        ->setMaterial({0.1f, 0.05f});
}

// Where a lane from `top` touches a circle (centre, radius) from above: the point of the
// circle whose outward normal is the lane face's upward normal. `leftSide`: the lane runs
// down to the right (the left lane); otherwise down to the left.
Vector2 laneEndOnCap(Vector2 top, Vector2 centre, float radius, bool leftSide) {
    Vector2 end = centre;
    for (int i = 0; i < 8; ++i) { // converges in a few steps: the circle is small beside the lane
        const Vector2 d = leftSide ? (end - top).normalized() : (top - end).normalized();
        end = centre + Vector2{-d.y, d.x} * radius;
    }
    return end;
}

// A bright pad with chevrons that point the way it kicks, and round ends: white in the
// picture, tinted by the renderer (the chevrons stay darker).
std::shared_ptr<Texture> kickerPicture() {
    constexpr int w = 80, h = 16;
    auto picture = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float r = h * 0.5f;
            const float ex = std::clamp(fx, r, w - r);
            if (std::hypot(fx - ex, fy - r) > r) continue;
            // Three chevrons pointing the way of the kick, apart from each other.
            const float cell = std::fmod(fx - 10, 20.0f) - 10;
            const bool chevron = fx > 10 && fx < w - 10 && std::abs(cell) < 6.5f &&
                                 std::abs(fy - (12 - std::abs(cell) * 0.9f)) < 1.7f;
            const bool rim = fy > h - 2.5f;
            const float v = chevron ? 0.35f : (rim ? 1.0f : 0.82f);
            picture->setPixel(x, y, {v, v, v, 1});
        }
    picture->apply();
    return picture;
}

// The kicker: a tilted pad that kicks every ball it meets up into the field (the ball's
// script gives the kick by the pad's name), lit up at every kick. The look is a child, so
// its punch never moves the collider.
void buildKicker(SceneObject& parent) {
    SceneObject& pad = parent.createChild(Game::BallScript::KickerName);
    pad.setLayer(layers::Wall);
    pad.transform().setLocalPosition(field::KickerCentre);
    pad.transform().setLocalRotation(25);
    pad.addComponent<BoxCollider2D>(Vector2{5, 0.6f}).setMaterial({0.2f, tuning::WallBounciness});
    SceneObject& look = pad.createChild("Look");
    auto& sprite = look.addComponent<SpriteRenderer>(Vector2{5.6f, 1.12f}, Color{1.0f, 0.42f, 0.16f, 1});
    sprite.setTexture(kickerPicture());
    sprite.setSortingOrder(1);
    pad.addComponent<Game::KickerFlash>().m_look = &sprite;
}

void buildWalls(Engine& engine) {
    SceneObject& walls = engine.createObject("Walls");
    const std::shared_ptr<Material> material = wallsMaterial();
    const float t = field::WallThickness;
    // The side walls run past the top and bottom of the view of a zoomed-out screen, down to
    // a shape of 9:48.
    const float height = 6 * field::HalfHeight;
    wall(walls, material, "Left", {-field::WallX - t / 2, 0}, {t, height});
    wall(walls, material, "Right", {field::WallX + t / 2, 0}, {t, height});
    // Thick, so that nothing fast passes it; its lower face is the field's top.
    wall(walls, material, "Top", {0, field::TopY + 2}, {2 * field::WallX + 2 * t, 4});
    // Lanes from the side walls down to the flippers' pivots: what falls at the sides comes
    // to a flipper; only the gap between the flipper tips drains.
    const Vector2 left = field::LeftFlipperPivot, right = field::RightFlipperPivot;
    const Vector2 capLift{0, 0.2f};
    // Each lane's face meets its pivot's cap as a tangent and runs a little into it, so the
    // ball rolls from the lane over the cap with no pocket between them.
    const float r = tuning::PivotCapRadius;
    const Vector2 leftTop{-field::WallX, left.y + 11}, rightTop{field::WallX, right.y + 11};
    const Vector2 leftEnd = laneEndOnCap(leftTop, left + capLift, r, true);
    const Vector2 rightEnd = laneEndOnCap(rightTop, right + capLift, r, false);
    guide(walls, material, "Left Lane", leftTop, leftEnd + (leftEnd - leftTop).normalized() * 0.4f, 0.8f);
    guide(walls, material, "Right Lane", rightEnd + (rightEnd - rightTop).normalized() * 0.4f, rightTop,
          0.8f);
    // A round cap over each pivot closes the corner between the lane's end and a raised
    // flipper, where a ball could rest on the arm's shortest lever.
    const auto disc = discPicture(32);
    for (Vector2 pivot : {left, right}) {
        SceneObject& cap = walls.createChild("Pivot Cap");
        cap.setLayer(layers::Wall);
        cap.transform().setLocalPosition(pivot + capLift);
        auto& capLook =
            cap.addComponent<SpriteRenderer>(Vector2{2 * tuning::PivotCapRadius, 2 * tuning::PivotCapRadius});
        capLook.setTexture(disc);
        capLook.sharedMaterial = material;
        cap.addComponent<CircleCollider2D>(tuning::PivotCapRadius).setMaterial({0.1f, 0.3f});
    }
    buildKicker(walls);
}

void flipper(Engine& engine, const GameData& data, const char* name, Vector2 pivot, bool left) {
    SceneObject& object = engine.createObject(name);
    object.setLayer(layers::Wall);
    object.transform().setPosition(pivot);
    object.transform().setRotation(left ? tuning::FlipperRestAngle : -tuning::FlipperRestAngle);
    auto& body = object.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    const float length = tuning::FlipperLength, thick = tuning::FlipperThickness;
    const float dir = left ? 1.0f : -1.0f;
    auto& collider = object.addComponent<BoxCollider2D>(Vector2{length, thick});
    collider.setOffset({dir * length * 0.5f, 0});
    collider.setMaterial({0.3f, 0.1f});
    SceneObject& look = object.createChild("Arm");
    look.transform().setLocalPosition({dir * length * 0.5f, 0});
    const Color ready{0.85f, 0.87f, 0.95f, 1};
    auto& arm = look.addComponent<SpriteRenderer>(Vector2{length, thick}, ready);

    auto& f = object.addComponent<Game::Flipper>();
    f.m_body = &body;
    f.m_onPress = data.flipperPress;
    f.m_onRelease = data.flipperRelease;
    f.m_flipperInput = left ? Game::FlipperInput::Left : Game::FlipperInput::Right;
    // The raised rotation is absolute: about the view axis for the left flipper, against it
    // for the right one.
    f.m_maxAngle = tuning::FlipperRaisedAngle;
    f.m_angleAxis = left ? Game::Vector3Direction::Foward : Game::Vector3Direction::Back;
    f.m_lerpSpeed = tuning::FlipperSpeed;
    f.m_rechargeSeconds = tuning::FlipperRecharge;
    auto& charge = object.addComponent<Game::FlipperChargeLook>();
    charge.m_flipper = &f;
    charge.m_arm = &arm;
    charge.m_ready = ready;
    charge.m_drained = {0.36f, 0.38f, 0.5f, 1};
    f.m_lerpCurve = Curve::linear(0, 0, 1, 1);
}

void buildFlippers(Engine& engine, const GameData& data) {
    flipper(engine, data, "Left Flipper", field::LeftFlipperPivot, true);
    flipper(engine, data, "Right Flipper", field::RightFlipperPivot, false);
}

void buildDrain(Engine& engine) {
    // Balls that fall past the flippers end here.
    SceneObject& drain = engine.createObject("Drain");
    drain.transform().setPosition({0, field::DrainY});
    drain.addComponent<BoxCollider2D>(Vector2{2 * field::WallX, 2}).setIsTrigger(true);
    auto& destroy = drain.addComponent<Game::Destroy>();
    auto& trigger = drain.addComponent<Game::CollisionEventTrigger>();
    Game::Destroy* target = &destroy;
    trigger.events.onTriggerEnter2D.add([target](Collider2D& other) { target->DestroyOther2D(other); });
    if (auto* sounds = engine.service<Game::GameSounds>())
        trigger.events.onTriggerEnter2D.add(
            [sounds](Collider2D&) { sounds->play(Game::GameSounds::Cue::BallLost); });
}

Game::TextureToTemplateGrid& buildLevelGrid(Engine& engine, const GameData& data) {
    SceneObject& object = engine.createObject("Level Grid");
    object.transform().setPosition(field::GridCentre);
    auto& grid = object.addComponent<Game::TextureToTemplateGrid>();
    grid.setBlockTemplate(&blockTemplate(engine, data));
    grid.setMaxSize(field::GridSize);
    grid.setObjectNumber(data.blockCount);
    auto config = data.config;
    grid.levelsSource = [config] { return &config->game.levels; };
    auto datas = data.datas;
    grid.savedLevelSource = [datas] { return datas->level(); };
    return grid;
}

void buildProgression(Engine& engine, const GameData& data, Game::TextureToTemplateGrid& grid) {
    SceneObject& spawn = engine.createObject("Ball Spawn");
    spawn.transform().setPosition(field::BallSpawn);

    SceneObject& object = engine.createObject("Game State");
    object.addComponent<Game::GameState>();
    auto& level = object.addComponent<Game::Level>();
    level.m_textureToTemplateGrid = &grid;
    level.m_ballSpawnPosition = &spawn;
    level.m_score = data.score;
    level.m_scoreToLevel = data.levelPoints; // a level is won when its last block breaks
    level.m_level = data.level;
    level.m_damagerList = data.damagerList;
    if (data.config) level.m_serveGraceSeconds = data.config->game.serveGraceSeconds;
    level.m_serveSpread = field::ServeSpread;
    object.addComponent<Game::GamePause>();
    auto& score = object.addComponent<Game::LevelScore>();
    score.m_grid = &grid;
    score.m_points = data.shownScore;
    auto& difficulty = object.addComponent<Game::DifficultyCurve>();
    difficulty.m_spawnRandom = data.spawnChance;
    difficulty.m_spawnRatio = data.progress;
    difficulty.m_damagerList = data.damagerList;
    // The curve and the cap come from the level's authored difficulty.
    auto& byLevel = object.addComponent<Game::DifficultyByLevel>();
    byLevel.m_gameConfig = data.config;
    byLevel.m_level = data.level;
    byLevel.m_difficultyCurve = &difficulty;
    auto& pull = object.addComponent<Game::LastBlocksPull>();
    pull.m_textureToTemplateGrid = &grid;
    pull.m_damagerList = data.damagerList;
    pull.m_score = data.score;
    pull.m_levelPoints = data.levelPoints;
    if (data.config) {
        pull.m_share = data.config->game.lastBlocksShare;
        pull.m_acceleration = data.config->game.lastBlocksPull;
    }

    // The scene's first ball, from where a serve comes (seeded, so that no two runs open with
    // the same fall); later ones come from level progression and broken blocks.
    if (const Template* ball = data.assets ? data.assets->ballTemplate : nullptr) {
        std::uniform_real_distribution<float> spread(-field::ServeSpread, field::ServeSpread);
        engine.instantiate(*ball, field::BallSpawn + Vector2{spread(engine.random()), 0});
    }

    // The serve's grace glows over the gap between the flippers.
    SceneObject& glow = engine.createObject("Serve Grace Glow");
    glow.transform().setPosition({0, field::LeftFlipperPivot.y - 3.5f});
    auto& glowLook = glow.addComponent<SpriteRenderer>(Vector2{7, 0.6f}, Color{0.35f, 0.95f, 0.6f, 0});
    glowLook.setSortingOrder(1);
    auto& grace = glow.addComponent<Game::ServeGraceGlow>();
    grace.m_level = &level;
    grace.m_renderer = &glowLook;

    // The idle bot touches no flipper: it only presses the popups' buttons (MainSceneUI).
    if (data.autoplay && data.bot == BotKind::Aimed) {
        auto& bot = engine.createObject("Autoplay").addComponent<AutoplayBot>();
        bot.m_balls = data.damagerList;
        bot.m_leftPivot = field::LeftFlipperPivot;
        bot.m_rightPivot = field::RightFlipperPivot;
        bot.m_length = tuning::FlipperLength;
        bot.m_restAngle = tuning::FlipperRestAngle;
    } else if (data.autoplay && data.bot == BotKind::Masher) {
        engine.createObject("Autoplay").addComponent<MasherBot>();
    }
}

void buildDragPad(Engine& engine, const GameData& data) {
    SceneObject& canvasObject = engine.createObject("Game Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    auto& scaler = canvasObject.addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080, 1920});
    scaler.setMatchWidthOrHeight(0.5f);

    SceneObject& padObject = canvasObject.createChild("Shot Area");
    RectTransform::of(padObject).stretchToParent();
    auto& pad = padObject.addComponent<MobileJoyPad::ShotArea>();
    auto& inputs = padObject.addComponent<Game::MobileInputs>();
    inputs.setShotArea(&pad);
    auto& signals = padObject.addComponent<Game::OptimizedShotAreaEvent>();
    signals.setShotArea(&pad);
    signals.setOnPress(data.flipperPress);
    signals.setOnRelease(data.flipperRelease);

    auto& manager = engine.createObject("Input Manager").addComponent<Game::InputManager>();
    manager.setMobileInputs(&inputs);
    manager.setCanvas(&canvas);
    auto& keys = manager.sceneObject().addComponent<Game::FlipperKeys>();
    keys.m_onPress = data.flipperPress;
    keys.m_onRelease = data.flipperRelease;
}

} // namespace

void buildMainScene(Engine& engine, const GameData& data) {
    Engine::BuildScope build(engine);
    Camera2DResizer& framing = buildCamera(engine);
    buildBackdrop(engine, data);
    buildWalls(engine);
    buildFlippers(engine, data);
    buildDrain(engine);
    Game::TextureToTemplateGrid& grid = buildLevelGrid(engine, data);
    Game::PiecePlacer& pieces = addPiecePlacer(engine, data, grid);
    buildProgression(engine, data, grid);
    buildDragPad(engine, data);
    auto& sceneManager =
        engine.createObject("MainSceneManager").addComponent<Game::Scene::MainScene::MainSceneManager>();
    buildMainSceneUI(engine, data, sceneManager, framing);
    if (SceneObject* panel = engine.find("MainPanel")) addPieceHint(*panel, pieces);
    buildFeedback(engine);
    buildAdOverlayKey(engine);
    holdGameBehindAds(engine);
    keepFieldAboveBanner(engine, framing);
}

} // namespace content
