#include "content/MainScene.h"

#include "app/ApplicationManager.h"
#include "app/MainSceneManager.h"
#include "content/GameContent.h"
#include "data/GameDatas.h"
#include "gameplay/IntVariable.h"
#include "gameplay/SetRendererColor.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "input/InputManager.h"
#include "input/MobileInputs.h"
#include "input/ShotArea.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace platform;

float fieldOrthographicSize(float aspect) {
    if (aspect <= 0) return field::HalfHeight;
    return std::max(field::HalfHeight, field::HalfWidth / aspect);
}

const Template& blockTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("Block")) return *existing;
    // One material for every block: blocks differ only in their colour override.
    auto material = std::make_shared<Material>("Block");
    return engine.templates().add("Block", [material](SceneObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>(Vector2{0.9f, 0.9f});
        renderer.sharedMaterial = material;
        root.addComponent<Game::SetRendererColor>(&renderer);
        root.addComponent<BoxCollider2D>(Vector2{1, 1});
    });
}

namespace {

void buildCamera(Engine& engine) {
    SceneObject& object = engine.createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition({0, 0, -10});
    Camera& camera = object.addComponent<Camera>();
    const float aspect = static_cast<float>(engine.options().screenWidth) / static_cast<float>(engine.options().screenHeight);
    camera.orthographicSize = fieldOrthographicSize(aspect);
    camera.backgroundColor = {0.07f, 0.08f, 0.14f, 1};
}

void wall(SceneObject& parent, const char* name, Vector2 centre, Vector2 size) {
    SceneObject& object = parent.createChild(name);
    object.transform().setLocalPosition(centre);
    object.addComponent<SpriteRenderer>(size, Color{0.28f, 0.31f, 0.45f, 1});
    object.addComponent<BoxCollider2D>(size);
}

void buildWalls(Engine& engine) {
    SceneObject& walls = engine.createObject("Walls");
    const float t = field::WallThickness;
    const float height = 2 * field::HalfHeight + 4;
    wall(walls, "Left", {-field::WallX - t / 2, 0}, {t, height});
    wall(walls, "Right", {field::WallX + t / 2, 0}, {t, height});
    wall(walls, "Top", {0, field::HalfHeight - t / 2}, {2 * field::WallX + 2 * t, t});
}

void buildDrain(Engine& engine) {
    // Balls that fall past the flippers end here.
    SceneObject& drain = engine.createObject("Drain");
    drain.transform().setPosition({0, field::DrainY});
    drain.addComponent<BoxCollider2D>(Vector2{2 * field::WallX, 2}).setIsTrigger(true);
}

void buildLevelGrid(Engine& engine, const GameData& data) {
    SceneObject& object = engine.createObject("Level Grid");
    object.transform().setPosition(field::GridCentre);
    auto& grid = object.addComponent<Game::TextureToTemplateGrid>();
    grid.setBlockTemplate(&blockTemplate(engine));
    grid.setMaxSize(field::GridSize);
    grid.setObjectNumber(data.blockCount);
    auto config = data.config;
    grid.levelsSource = [config] { return &config->game.levels; };
    auto datas = data.datas;
    grid.savedLevelSource = [datas] { return datas->level(); };
}

void buildDragPad(Engine& engine) {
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

    auto& manager = engine.createObject("Input Manager").addComponent<Game::InputManager>();
    manager.setMobileInputs(&inputs);
    manager.setCanvas(&canvas);
}

} // namespace

void buildMainScene(Engine& engine, const GameData& data) {
    Engine::BuildScope build(engine);
    buildCamera(engine);
    buildWalls(engine);
    buildDrain(engine);
    buildLevelGrid(engine, data);
    buildDragPad(engine);
    engine.createObject("MainSceneManager").addComponent<Game::Scene::MainScene::MainSceneManager>();
}

} // namespace content
