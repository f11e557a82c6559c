/*
 * Paints the pictures of the special pieces in code and registers the templates that build those
 * pieces. Each template is looked up by name before it is added, so repeated setup on one engine
 * reuses what is there. The build functions run later than the setup, which is why they capture
 * the pictures and the ball list by value. addSpecialBlocks ties it together: it puts a
 * SpecialBlocks on the grid's object and gives it the templates, the group colours and a lookup
 * from a picture's name to its authored specials.
 */
#include "content/SpecialBlocksContent.h"

#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "gameplay/AddForce.h"
#include "gameplay/Bumper.h"
#include "gameplay/ConvertPolygonToEdge.h"
#include "gameplay/GravityWell.h"
#include "gameplay/KickerFlash.h"
#include "gameplay/SpecialBlockLook.h"
#include "gameplay/SpecialBlocks.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "shared/GameConfig.h"

#include <cmath>
#include <functional>

namespace content {

using namespace platform;

namespace {

constexpr float Tau = 6.2831853f;

// A square picture drawn by a function of the point (-1..1 both ways, y up); the function
// gives the colour, its alpha the coverage.
std::shared_ptr<Texture> drawPicture(const char* name, int side,
                                     const std::function<Color(float, float)>& at) {
    auto picture = std::make_shared<Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Samples the pixel's centre, so the points stay inside -1..1 and are symmetric: with
            // a side of 32 the first is -0.96875 and the last 0.96875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * 2 - 1;
            picture->setPixel(x, y, at(u, v));
        }
    picture->setName(name);
    picture->apply();
    return picture;
}

// Coverage across a soft border, for a distance that is negative inside: 1 inside, 0.5 on the
// border, 0 outside. With a softness of 0.08 the change runs from -0.04 to 0.04. The softness must
// be above 0, as it divides.
float edge(float distance, float softness) {
    return math::clamp01(0.5f - distance / softness);
}

// A flame: a teardrop, yellow at its heart and red at its rim, over the block's orange.
std::shared_ptr<Texture> flamePicture() {
    // Works row by row: the half width of the drop at this height first, then how far across that
    // width the point lies. Below -0.45 a second factor rounds off the bottom; it is 1 at -0.45
    // itself, so the outline has no step there.
    return drawPicture("flame", 32, [](float u, float v) {
        // The drop narrows to a tip at the top.
        const float width = 0.62f * std::sqrt(math::clamp01((0.95f - v) / 1.7f)) *
                            (v < -0.45f ? std::sqrt(math::clamp01((v + 0.95f) / 0.5f)) : 1.0f);
        // 1 is the rim. Where the drop has no width, 2 stands for well outside and avoids a
        // division by zero; edge(2 - 1, 0.25) then gives 0.
        const float d = width > 0 ? std::abs(u) / width : 2;
        const float inside = edge(d - 1, 0.25f) * (v > -0.95f && v < 0.95f ? 1.0f : 0.0f);
        // Falls to 0 at the rim and is weaker towards the tip: the second factor is 0.925 at a
        // height of -0.45 and 0.25 at 0.9.
        const float heat = math::clamp01(1 - d) * math::clamp01(0.7f - v * 0.5f);
        return Color{1, 0.35f + 0.6f * heat, 0.08f + 0.5f * heat * heat, inside};
    });
}

// A switch: a bright button in a dark ring, tinted with its group's colour.
std::shared_ptr<Texture> switchPicture() {
    return drawPicture("switch", 32, [](float u, float v) {
        const float r = std::hypot(u, v);
        // The tests go from the outside in, so each band needs only its inner radius. The alpha
        // here is still 1 up to 0.94, which joins the opaque ring without a seam.
        if (r > 0.92f) return Color{0, 0, 0, edge(r - 0.98f, 0.08f)};
        if (r > 0.7f) return Color{0.1f, 0.1f, 0.14f, 1};
        // The highlight sits up and to the left of the centre and is gone about 0.71 away from it
        // (1 / 1.4).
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
        // Only greys, so the sprite's colour decides the hue and these bands just its brightness.
        const float v1 = r > 0.82f ? 1.0f : (r > 0.62f ? 0.55f : (r > 0.3f ? 0.8f : 1.0f));
        return Color{v1, v1, v1, a};
    });
}

// A well: three arms of a spiral fading towards the rim, over a faint disc.
std::shared_ptr<Texture> wellPicture() {
    return drawPicture("well", 96, [](float u, float v) {
        const float r = std::hypot(u, v);
        if (r > 1) return Color{1, 1, 1, 0};
        const float angle = std::atan2(v, u);
        // The factor 3 makes three arms and must stay a whole number: atan2 jumps by a full turn
        // at the left side, and only whole multiples hide that jump. The radius term twists each
        // arm by 9 / 3 = 3 radians from centre to rim.
        const float arm = 0.5f + 0.5f * std::cos(3 * angle + r * 9.0f);
        const float fade = 1 - r;
        const float core = math::clamp01(1 - r * 5);
        // Squaring narrows the arms. At the rim the fade is 0 and only the disc's 0.12 is left;
        // the core adds light within a radius of 0.2.
        return Color{1, 1, 1, math::clamp01(0.12f + arm * arm * 0.75f * fade + core)};
    });
}

SceneObject& lookChild(SceneObject& root, const std::shared_ptr<Texture>& picture, Vector2 size, int order,
                       Game::SpecialBlockLook::Motion motion, float speed, float amount) {
    SceneObject& look = root.createChild("Look");
    auto& sprite = look.addComponent<SpriteRenderer>(size);
    sprite.texture = picture;
    sprite.sortingOrder = order;
    auto& animation = look.addComponent<Game::SpecialBlockLook>();
    animation.m_renderer = &sprite;
    animation.motion = motion;
    animation.speed = speed;
    animation.amount = amount;
    return look;
}

const Template& blockMark(Engine& engine, const char* name, std::shared_ptr<Texture> picture, Vector2 size,
                          Game::SpecialBlockLook::Motion motion, float speed, float amount) {
    // A name already registered wins, and the picture, size and motion passed with it are ignored;
    // a different look needs a different name.
    if (const Template* existing = engine.templates().find(name)) return *existing;
    return engine.templates().add(
        name, [=](SceneObject& root) { lookChild(root, picture, size, 1, motion, speed, amount); });
}

const Template& bumperTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("Bumper")) return *existing;
    auto picture = bumperPicture();
    return engine.templates().add("Bumper", [picture](SceneObject& root) {
        root.setLayer(layers::Wall);
        root.addComponent<CircleCollider2D>(1.0f).setMaterial({0.1f, 0.5f});
        auto& kick = root.addComponent<Game::AddForce>();
        kick.m_forceMode = ForceMode2D::Impulse;
        // The links between components are made inside the build function, so a bumper uses the
        // kick and the sprite built along with it and not those of another bumper.
        root.addComponent<Game::Bumper>().m_kick = &kick;
        SceneObject& look = root.createChild("Look");
        auto& sprite = look.addComponent<SpriteRenderer>(Vector2{2, 2}, Color{1.0f, 0.32f, 0.72f, 1});
        sprite.texture = picture;
        sprite.sortingOrder = 1;
        auto& flash = root.addComponent<Game::KickerFlash>();
        flash.m_look = &sprite;
        flash.m_punch = {{0.25f, 0.25f, 0}, 0.25f, 6, 0.5f};
    });
}

const Template& wellTemplate(Engine& engine, const GameData& data) {
    if (const Template* existing = engine.templates().find("Gravity Well")) return *existing;
    auto picture = wellPicture();
    auto balls = data.damagerList;
    return engine.templates().add("Gravity Well", [picture, balls](SceneObject& root) {
        // The well gets the ball list but no collider here, so it is no obstacle by itself.
        root.addComponent<Game::GravityWell>().m_balls = balls;
        SceneObject& look =
            lookChild(root, picture, {2, 2}, 0, Game::SpecialBlockLook::Motion::Turn, 0.25f, 0);
        look.getComponent<SpriteRenderer>()->color = {0.62f, 0.48f, 1.0f, 0.85f};
    });
}

const Template& wallTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("Shaped Wall")) return *existing;
    return engine.templates().add("Shaped Wall", [](SceneObject& root) {
        root.setLayer(layers::Wall);
        // The polygon is the wall's authored outline; the ball meets its edge copy.
        auto& polygon = root.addComponent<PolygonCollider2D>();
        // With the polygon left on, the wall would have a solid shape colliding alongside its edge
        // copy.
        polygon.setEnabled(false);
        auto& edgeCollider = root.addComponent<EdgeCollider2D>();
        edgeCollider.setMaterial({0.2f, tuning::WallBounciness});
        auto& copy = root.addComponent<Game::ConvertPolygonToEdge>();
        copy.polygonCollider = &polygon;
        copy.edgeCollider = &edgeCollider;
        root.addComponent<SpriteRenderer>().sortingOrder = 1;
    });
}

} // namespace

void addSpecialBlocks(Engine& engine, const GameData& data, Game::TextureToTemplateGrid& grid) {
    using Motion = Game::SpecialBlockLook::Motion;
    auto& specials = grid.sceneObject().addComponent<Game::SpecialBlocks>();
    specials.m_grid = &grid;
    specials.m_levelPoints = data.levelPoints;
    auto config = data.config;
    // Answers with a null pointer both without a config and for a picture that has no specials.
    // Otherwise the pointer leads into the config's own map, so it holds only while that entry
    // does.
    specials.specialsSource = [config](std::string_view picture) -> const Game::LevelSpecials* {
        if (!config) return nullptr;
        auto it = config->game.specials.find(picture);
        return it == config->game.specials.end() ? nullptr : &it->second;
    };
    // These members keep addresses of templates held by the engine's registry, so the templates
    // must stay registered while the component uses them.
    specials.fireLook =
        &blockMark(engine, "Fire Look", flamePicture(), {0.8f, 0.9f}, Motion::Flicker, 1.6f, 0.12f);
    specials.switchLook =
        &blockMark(engine, "Switch Look", switchPicture(), {0.9f, 0.9f}, Motion::Pulse, 1.2f, 0.1f);
    specials.groupMark =
        &blockMark(engine, "Group Mark", dotPicture(), {0.42f, 0.42f}, Motion::Pulse, 1.2f, 0.18f);
    specials.bumperTemplate = &bumperTemplate(engine);
    specials.wellTemplate = &wellTemplate(engine, data);
    specials.wallTemplate = &wallTemplate(engine);
    specials.groupColors = {{0.25f, 0.85f, 1.0f, 1}, {0.55f, 1.0f, 0.3f, 1}, {1.0f, 0.85f, 0.2f, 1}};
}

} // namespace content
