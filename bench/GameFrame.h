// The frame benchmarks' game: a 64 x 64 level of the game's block template and the game's
// balls dropped onto it under the game's gravity in a closed box (bench/frame_bench.cpp and
// the browser comparison in bench/web/).
#pragma once

#include "GameBench.h"

#include "gameplay/DamagerList.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

#include <cstdint>
#include <vector>

namespace bench::frame {

using namespace platform;

constexpr int Side = 64;           // the grid spans x -32..32, y 0..64
constexpr int EpisodeFrames = 150; // 3 s of play
constexpr float Step = 0.02f;      // one fixed step per frame at 50 frames per second
constexpr float ViewCentreY = 40;
constexpr float ViewHalfHeight = 62;
const Vector2 CameraPosition{0, ViewCentreY};

inline Vector2 ballStart(int i) {
    return {-28.0f + 3.7f * static_cast<float>(i), 70.0f + static_cast<float>(i % 4) * 2.5f};
}
inline Vector2 ballVelocity(int i) {
    return {(i % 2 ? 1.0f : -1.0f) * (2.0f + static_cast<float>(i % 5)), -4.0f};
}
// Centre of the grid's block in column x, row y (the builder's layout).
inline Vector2 blockCentre(int x, int y) {
    return {static_cast<float>(x) - Side / 2.0f, static_cast<float>(y)};
}

// The walls of the box: the floor under the grid, the sides and the lid above the throw.
struct WallSpec {
    Vector2 centre, size;
};
const WallSpec Walls[] = {
    {{0, -20.5f}, {68, 1}}, {{-33.5f, 40}, {1, 122}}, {{33.5f, 40}, {1, 122}}, {{0, 100.5f}, {68, 1}}};
constexpr PhysicsMaterial2D WallMaterial{0.2f, content::tuning::WallBounciness};

// The game: engine frames of the real templates.
struct GameFrame : bench::GameBench {
    GameFrame(int balls, int width, int height) : GameBench(width, height), m_balls(balls) {
        engine.time().targetFrameRate = 50;
        data.spawnChance->Set(0); // the number of balls stays as thrown
        Engine::BuildScope build(engine);
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag(Camera::MainCameraTag);
        cam.transform().setPosition({CameraPosition.x, CameraPosition.y, -10});
        cam.addComponent<Camera>().orthographicSize = ViewHalfHeight;
        for (const WallSpec& w : Walls) {
            SceneObject& o = engine.createObject("Wall");
            o.setLayer(content::layers::Wall);
            o.transform().setPosition(w.centre);
            o.addComponent<BoxCollider2D>(w.size).setMaterial(WallMaterial);
        }
        SceneObject& gridObject = engine.createObject("Grid");
        gridObject.transform().setPosition({0, Side / 2.0f});
        m_grid = &gridObject.addComponent<Game::TextureToTemplateGrid>();
        m_grid->setBlockTemplate(block);
        m_grid->setMaxSize(Side);
        m_grid->setSprite(bench::bandedPicture(Side));
        m_grid->setObjectNumber(data.blockCount);
    }
    void startEpisode() {
        for (auto& ref : m_thrown)
            if (SceneObject* o = ref.get()) engine.destroy(*o);
        m_thrown.clear();
        m_grid->DestroyAll();
        engine.runFrame(); // the last episode's objects leave
        m_grid->Convert();
        data.score->Set(0);
        for (int i = 0; i < m_balls; ++i) {
            SceneObject& thrown = engine.instantiate(*ball, ballStart(i));
            thrown.getComponent<Rigidbody2D>()->setLinearVelocity(ballVelocity(i));
            m_thrown.emplace_back(&thrown);
        }
        engine.runFrame(); // every start runs, and the first step
    }
    void frame(bool draw) {
        if (draw) engine.requestRender();
        engine.runFrame();
        if (!draw) return;
        // Waits for the software renderer; the volatile keeps the read.
        volatile std::uint32_t probe = engine.service<platform::Display>()->readPixel(0, 0).r;
        (void)probe;
    }
    int broken() const { return data.score->runtimeValue; }

private:
    int m_balls;
    Game::TextureToTemplateGrid* m_grid = nullptr;
    std::vector<Ref<SceneObject>> m_thrown;
};

} // namespace bench::frame
