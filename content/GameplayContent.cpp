/*
 * Sets up what the main scene's gameplay shares before any scene is built: the physics layers and
 * gravity, the shared variables and events, and the template that balls are made from.
 * installGameplay drives the rest: it fills the GameData it is given, then has ballTemplate
 * register the ball, whose picture comes from discPicture. The order matters, because later
 * objects keep pointers to the ones created earlier.
 */
#include "content/GameplayContent.h"

#include "content/GameContent.h"
#include "data/GameDatas.h"
#include "gameplay/BallRestNudge.h"
#include "gameplay/BallScript.h"
#include "gameplay/DamagerAddList.h"
#include "gameplay/DamagerList.h"
#include "gameplay/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Haptics.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "shared/ActionEvent.h"
#include "shared/GameAssets.h"
#include "shared/IntVariable.h"
#include "shared/IntVariableRatio.h"

#include <cmath>

namespace content {

using namespace platform;

// Opacity is the distance from a pixel's centre to the rim, clamped to 0..1, which gives an edge
// about one pixel soft. With side 32 the radius is 16: a pixel centre 15.5 from the middle gets
// 0.5, one 15 or nearer gets 1, and the corners get 0.
std::shared_ptr<Texture> discPicture(int side) {
    auto picture = std::make_shared<Texture>(side, side, Color32{0, 0, 0, 0});
    const float r = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float a = math::clamp01(r - d);
            picture->setPixel(x, y, {1, 1, 1, a});
        }
    picture->apply();
    return picture;
}

// Registers the template once; later calls return the first one, still tied to the damager list
// that data held then.
const Template& ballTemplate(Engine& engine, const GameData& data) {
    if (const Template* existing = engine.templates().find("Ball")) return *existing;
    auto picture = discPicture(32);
    auto list = data.damagerList;
    // The captures are shared pointers held by value, so every ball uses the same picture and
    // list, and the builder does not depend on the data reference after this call.
    return engine.templates().add("Ball", [picture, list](SceneObject& root) {
        root.setLayer(layers::Ball);
        auto& body = root.addComponent<Rigidbody2D>();
        body.setBullet(true);
        body.setMass(1);
        body.setAngularDrag(0.5f);
        auto& collider = root.addComponent<CircleCollider2D>(tuning::BallRadius);
        collider.setMaterial({0.1f, tuning::BallBounciness});
        auto& sprite = root.addComponent<SpriteRenderer>(
            Vector2{2 * tuning::BallRadius, 2 * tuning::BallRadius}, Color{0.96f, 0.96f, 1.0f, 1});
        sprite.setTexture(picture);
        sprite.setSortingOrder(2);
        root.addComponent<Game::BallScript>();
        root.addComponent<Game::BallRestNudge>().m_body = &body;
        auto& damager = root.addComponent<Game::Damager>();
        // A mask with the block layer's bit alone.
        damager.m_damagedLayer = LayerMask(1) << layers::Block;
        damager.m_damage = 1;
        auto& add = root.addComponent<Game::DamagerAddList>();
        add.m_damager = &damager;
        add.m_damagerList = list;
    });
}

// data.assets must already exist, since the ball template is stored in it.
void installGameplay(Engine& engine, GameData& data) {
    if (Physics2D* physics = Physics2D::of(engine)) {
        physics->setLayerName(layers::Ball, "Ball");
        physics->setLayerName(layers::Block, "Block");
        physics->setLayerName(layers::Wall, "Wall");
        physics->setGravity({0, tuning::Gravity});
    }
    data.score = std::make_shared<Game::IntVariable>(0);
    data.levelPoints = std::make_shared<Game::IntVariable>(0);
    data.shownScore = std::make_shared<Game::IntVariable>(0);
    data.level = std::make_shared<Game::IntVariable>(1);
    data.spawnChance = std::make_shared<Game::IntVariable>(0);
    // Holds the two variables themselves, so both must be created first.
    data.progress = std::make_shared<Game::IntVariableRatio>(data.score, data.levelPoints);
    data.damagerList = std::make_shared<Game::DamagerList>();
    data.flipperPress = std::make_shared<Game::ActionEvent>();
    data.flipperRelease = std::make_shared<Game::ActionEvent>();
    // Must follow the creation of damagerList: the template copies that pointer, and an earlier
    // call would give every ball a null list.
    data.assets->ballTemplate = &ballTemplate(engine, data);
    // The same data assets the application object hands out.
    engine.shareService(data.datas);
    engine.addService<Game::VibrationManager>(data.datas.get(), engine.service<platform::Haptics>());
    engine.shareService(data.assets);
}

} // namespace content
