#include "content/PiecesContent.h"

#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/UIWidgets.h"
#include "gameplay/AddForce.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/Bumper.h"
#include "gameplay/ConvertPolygonToEdge.h"
#include "gameplay/GravityWell.h"
#include "gameplay/KickerFlash.h"
#include "gameplay/PieceLook.h"
#include "gameplay/PiecePlacer.h"
#include "gameplay/SpreadFire.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "ui/mainscene/PieceHint.h"

#include <cmath>
#include <functional>

namespace content {

using namespace platform;

namespace {

// A square picture drawn by a function of the point (-1..1 both ways, y up); the function
// gives the colour, its alpha the coverage.
std::shared_ptr<Texture> drawPicture(const char* name, int side,
                                     const std::function<Color(float, float)>& at) {
    auto picture = std::make_shared<Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * 2 - 1;
            picture->setPixel(x, y, at(u, v));
        }
    picture->setName(name);
    picture->apply();
    return picture;
}

float edge(float distance, float softness) {
    return math::clamp01(0.5f - distance / softness);
}

// A flame: a teardrop, yellow at its heart and orange at its rim, over the block's dark red.
std::shared_ptr<Texture> flamePicture() {
    return drawPicture("flame", 48, [](float u, float v) {
        // The drop: round at the bottom, narrowing to a tip at the top.
        const float t = math::clamp01((v + 0.75f) / 1.65f); // 0 at its base, 1 at its tip
        const float width =
            0.78f * std::sqrt(std::sin(3.1415927f * std::min(1.0f, t * 1.4f)) * (1 - t * 0.8f));
        const float d = width > 0.01f ? std::abs(u) / width : 9;
        const bool inRange = v > -0.85f && v < 0.92f;
        const float inside = inRange ? edge(d - 1, 0.2f) : 0.0f;
        const float heat = math::clamp01(1 - d) * math::clamp01(1.1f - t);
        // A faint glow around the drop reaches over the neighbours.
        const float glow = 0.3f * math::clamp01(1 - std::hypot(u, v + 0.1f) / 1.0f);
        const float a = std::max(inside, glow);
        return Color{1, 0.4f + 0.55f * heat * inside, 0.1f + 0.55f * heat * heat * inside, a};
    });
}

// A switch: a bright button in a dark ring, tinted with its group's colour.
std::shared_ptr<Texture> switchPicture() {
    return drawPicture("switch", 32, [](float u, float v) {
        const float r = std::hypot(u, v);
        if (r > 0.92f) return Color{0, 0, 0, edge(r - 0.98f, 0.08f)};
        if (r > 0.7f) return Color{0.1f, 0.1f, 0.14f, 1};
        const float shine = math::clamp01(1 - std::hypot(u + 0.2f, v - 0.25f) * 1.4f);
        return Color{0.8f + 0.2f * shine, 0.8f + 0.2f * shine, 0.8f + 0.2f * shine, 1};
    });
}

// A group's mark: a small dot with a dark rim, so it shows on any block colour.
std::shared_ptr<Texture> dotPicture() {
    return drawPicture("group mark", 16, [](float u, float v) {
        const float r = std::hypot(u, v);
        if (r > 0.7f) return Color{0.05f, 0.05f, 0.08f, edge(r - 0.95f, 0.12f)};
        return Color{1, 1, 1, 1};
    });
}

// A bumper: a ring with a bright rim and a lit centre (the flash tints it all).
std::shared_ptr<Texture> bumperPicture() {
    return drawPicture("bumper", 64, [](float u, float v) {
        const float r = std::hypot(u, v);
        const float a = edge(r - 0.98f, 0.04f);
        const float v1 = r > 0.82f ? 1.0f : (r > 0.62f ? 0.55f : (r > 0.3f ? 0.8f : 1.0f));
        return Color{v1, v1, v1, a};
    });
}

// A bumper's halo: a soft ring around it.
std::shared_ptr<Texture> haloPicture() {
    return drawPicture("bumper halo", 64, [](float u, float v) {
        const float r = std::hypot(u, v);
        return Color{1, 1, 1, 0.8f * math::clamp01(1 - std::abs(r - 0.86f) / 0.12f)};
    });
}

// A well: three arms of a spiral fading towards the rim, over a faint disc.
std::shared_ptr<Texture> wellPicture() {
    return drawPicture("well", 96, [](float u, float v) {
        const float r = std::hypot(u, v);
        if (r > 1) return Color{1, 1, 1, 0};
        const float angle = std::atan2(v, u);
        const float arm = 0.5f + 0.5f * std::cos(3 * angle + r * 9.0f);
        const float fade = 1 - r;
        const float core = math::clamp01(1 - r * 5);
        return Color{1, 1, 1, math::clamp01(0.12f + arm * arm * 0.75f * fade + core)};
    });
}

SceneObject& lookChild(SceneObject& root, const std::shared_ptr<Texture>& picture, Vector2 size, int order,
                       Game::PieceLook::Motion motion, float speed, float amount) {
    SceneObject& look = root.createChild("Look");
    auto& sprite = look.addComponent<SpriteRenderer>(size);
    sprite.setTexture(picture);
    sprite.setSortingOrder(order);
    auto& animation = look.addComponent<Game::PieceLook>();
    animation.m_renderer = &sprite;
    animation.motion = motion;
    animation.speed = speed;
    animation.amount = amount;
    return look;
}

const Template& blockMark(Engine& engine, const char* name, std::shared_ptr<Texture> picture, Vector2 size,
                          Game::PieceLook::Motion motion, float speed, float amount) {
    if (const Template* existing = engine.templates().find(name)) return *existing;
    return engine.templates().add(
        name, [=](SceneObject& root) { lookChild(root, picture, size, 1, motion, speed, amount); });
}

const Template& bumperTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("Bumper")) return *existing;
    auto picture = bumperPicture();
    auto halo = haloPicture();
    return engine.templates().add("Bumper", [picture, halo](SceneObject& root) {
        root.setLayer(layers::Wall);
        root.addComponent<CircleCollider2D>(1.0f).setMaterial({0.1f, 0.5f});
        auto& kick = root.addComponent<Game::AddForce>();
        kick.m_forceMode = ForceMode2D::Impulse;
        root.addComponent<Game::Bumper>().m_kick = &kick;
        SceneObject& look = root.createChild("Look");
        auto& sprite = look.addComponent<SpriteRenderer>(Vector2{2, 2}, Color{1.0f, 0.32f, 0.72f, 1});
        sprite.setTexture(picture);
        sprite.setSortingOrder(1);
        auto& flash = root.addComponent<Game::KickerFlash>();
        flash.m_look = &sprite;
        flash.m_punch = {{0.25f, 0.25f, 0}, 0.25f, 6, 0.5f};
        // The halo breathes while the bumper waits; the flash lights the bumper itself.
        SceneObject& ring =
            lookChild(root, halo, {2.7f, 2.7f}, 0, Game::PieceLook::Motion::Pulse, 0.7f, 0.08f);
        ring.getComponent<SpriteRenderer>()->setColor({1.0f, 0.45f, 0.8f, 0.7f});
    });
}

const Template& wellTemplate(Engine& engine, const GameData& data) {
    if (const Template* existing = engine.templates().find("Gravity Well")) return *existing;
    auto picture = wellPicture();
    auto balls = data.damagerList;
    return engine.templates().add("Gravity Well", [picture, balls](SceneObject& root) {
        root.addComponent<Game::GravityWell>().m_balls = balls;
        SceneObject& look = lookChild(root, picture, {2, 2}, 0, Game::PieceLook::Motion::Turn, 0.25f, 0);
        look.getComponent<SpriteRenderer>()->setColor({0.62f, 0.48f, 1.0f, 0.85f});
    });
}

const Template& wallTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("Shaped Wall")) return *existing;
    return engine.templates().add("Shaped Wall", [](SceneObject& root) {
        root.setLayer(layers::Wall);
        // The polygon is the wall's authored outline; the ball meets its edge copy.
        auto& polygon = root.addComponent<PolygonCollider2D>();
        polygon.setEnabled(false);
        auto& edgeCollider = root.addComponent<EdgeCollider2D>();
        edgeCollider.setMaterial({0.2f, tuning::WallBounciness});
        auto& copy = root.addComponent<Game::ConvertPolygonToEdge>();
        copy.polygonCollider = &polygon;
        copy.edgeCollider = &edgeCollider;
        // The look (its picture drawn from the outline when placed) glows in a child of its own.
        lookChild(root, nullptr, {1, 1}, 1, Game::PieceLook::Motion::Glow, 0.5f, 0.3f);
    });
}

} // namespace

Game::PiecePlacer& addPiecePlacer(Engine& engine, const GameData& data, Game::TextureToTemplateGrid& grid) {
    using Motion = Game::PieceLook::Motion;
    auto& pieces = grid.sceneObject().addComponent<Game::PiecePlacer>();
    pieces.setGrid(&grid);
    pieces.m_levelPoints = data.levelPoints;
    auto config = data.config;
    pieces.piecesSource = [config](std::string_view picture) -> const Game::LevelPieces* {
        if (!config) return nullptr;
        auto it = config->game.pieces.find(picture);
        return it == config->game.pieces.end() ? nullptr : &it->second;
    };
    pieces.fireLook =
        &blockMark(engine, "Fire Look", flamePicture(), {0.8f, 0.9f}, Motion::Flicker, 1.6f, 0.12f);
    pieces.switchLook =
        &blockMark(engine, "Switch Look", switchPicture(), {0.9f, 0.9f}, Motion::Pulse, 1.2f, 0.1f);
    pieces.groupMark =
        &blockMark(engine, "Group Mark", dotPicture(), {0.42f, 0.42f}, Motion::Pulse, 1.2f, 0.18f);
    pieces.bumperTemplate = &bumperTemplate(engine);
    pieces.wellTemplate = &wellTemplate(engine, data);
    pieces.wallTemplate = &wallTemplate(engine);
    pieces.groupColors = {{0.25f, 0.85f, 1.0f, 1}, {0.55f, 1.0f, 0.3f, 1}, {1.0f, 0.85f, 0.2f, 1}};
    return pieces;
}

void addPieceHint(SceneObject& mainPanel, Game::PiecePlacer& pieces) {
    SceneObject& hint = widgets::fillingChild(mainPanel, "PieceHint");
    widgets::box(hint, "Band", {1000, 110}, {0, -500}, {0.05f, 0.06f, 0.12f, 0.88f}).setRaycastTarget(false);
    Text& words =
        widgets::label(hint, "Words", widgets::Localized{"piece.fire"}, 44, {980, 100}, {0, -500}, true);
    // One line: a long translation gets smaller rather than leave a word alone on a second.
    words.setHorizontalOverflow(Text::WrapMode::Overflow);
    hint.setActive(false);
    // The line lives in the panel; its component on the always-active canvas, so that it hears
    // the first level's pieces before the panel first opens.
    Transform* canvas = mainPanel.transform().parent();
    SceneObject& driver = canvas ? canvas->sceneObject() : mainPanel;
    auto& controller = driver.addComponent<Game::Scene::MainScene::UI::PieceHint>();
    controller.m_pieces = &pieces;
    controller.m_controlsHint = mainPanel.getComponent<Game::Scene::MainScene::UI::ControlsHint>();
    controller.m_hint = &hint;
    controller.m_words = words.sceneObject().getComponent<LocalizedText>();
    // In the order of the kinds, each in its piece's colour, light enough for the dark band.
    controller.m_colors = {{1.0f, 0.62f, 0.3f, 1},
                           {1.0f, 0.55f, 0.82f, 1},
                           {0.78f, 0.68f, 1.0f, 1},
                           {0.8f, 0.84f, 0.96f, 1},
                           {0.45f, 0.9f, 1.0f, 1}};
}

void PieceMoments::see(Engine& engine, long long frame) {
    const SceneObject* gridObject = engine.find("Level Grid");
    const auto* pieces = gridObject ? gridObject->getComponent<Game::PiecePlacer>() : nullptr;
    if (!pieces) return;
    for (const auto& ref : pieces->pieceBlocks()) {
        const SceneObject* block = ref.get();
        const auto* reaction = block ? block->getComponent<Game::BlockDamageableEvent>() : nullptr;
        if (!reaction || !reaction->isTrigger) continue;
        long long& moment = block->getComponent<Game::SpreadFire>() ? fire : switched;
        if (moment < 0) moment = frame;
    }
    for (const auto& ref : pieces->pieces()) {
        const SceneObject* piece = ref.get();
        if (!piece) continue;
        if (const auto* b = piece->getComponent<Game::Bumper>(); b && b->kicks() > 0 && bumper < 0)
            bumper = frame;
        if (const auto* w = piece->getComponent<Game::GravityWell>(); w && w->holding() > 0 && well < 0)
            well = frame;
    }
}

} // namespace content
