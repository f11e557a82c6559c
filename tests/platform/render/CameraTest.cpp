// Camera conversions between world, screen (pixels from the bottom-left) and viewport.
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {
EngineOptions screen(int w, int h) {
    EngineOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

void expectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
protected:
    Engine engine{screen(1000, 2000)};
    Camera& camera = [this]() -> Camera& {
        SceneObject& o = engine.createObject("Main Camera");
        o.transform().setPosition({10, 20, -10});
        Camera& c = o.addComponent<Camera>();
        c.orthographicSize = 5; // 10 units tall; the 1:2 screen shows 5 across
        return c;
    }();
};
} // namespace

TEST_F(CameraTest, WorldAndScreenPointsBothWays) {
    struct Row {
        Vector3 world;
        Vector3 screen;
    } rows[] = {
        {{10, 20, 0}, {500, 1000, 10}},     // the camera's centre, 10 units in front
        {{12.5f, 25, 0}, {1000, 2000, 10}}, // top-right corner
        {{7.5f, 15, 5}, {0, 0, 15}},        // bottom-left corner, y grows upwards
        {{11, 19, -10}, {700, 800, 0}},
    };
    for (const Row& r : rows) {
        expectNear(camera.worldToScreenPoint(r.world), r.screen, "to screen");
        expectNear(camera.screenToWorldPoint(r.screen), r.world, "to world");
    }
    expectNear(camera.worldToViewportPoint({12.5f, 15, 0}), {1, 0, 10}, "viewport");
    expectNear(camera.viewportToWorldPoint({0.5f, 0.5f, 10}), {10, 20, 0}, "viewport to world");
}

TEST_F(CameraTest, ViewportRectangleNarrowsTheView) {
    camera.rect = {0.25f, 0, 0.5f, 1}; // bars left and right: 500 x 2000 pixels
    EXPECT_EQ(camera.pixelRect(), (Rect{250, 0, 500, 2000}));
    EXPECT_FLOAT_EQ(camera.aspect(), 0.25f);
    expectNear(camera.worldToScreenPoint({10, 20, 0}), {500, 1000, 10}, "centre");
    expectNear(camera.worldToScreenPoint({11.25f, 15, 0}), {750, 0, 10}, "bottom-right of the viewport");
    camera.rect = {-1, 0.5f, 3, 2}; // clamped to the screen's top half
    EXPECT_EQ(camera.pixelRect(), (Rect{0, 1000, 1000, 1000}));
}

TEST_F(CameraTest, TurnedCameraTurnsTheView) {
    camera.transform().setRotation(90);
    // A point one unit above a camera turned a quarter to the left appears to its right.
    expectNear(camera.worldToScreenPoint({10, 21, 0}), {700, 1000, 10}, "above");
    expectNear(camera.screenToWorldPoint({700, 1000, 10}), {10, 21, 0}, "back");
}

TEST(CameraMain, TaggedCameraFirstElseTheFirstEnabled) {
    Engine engine(screen(100, 100));
    engine.addSystem<RenderSystem>(engine);
    EXPECT_EQ(Camera::main(engine), nullptr);
    Camera& first = engine.createObject("a").addComponent<Camera>();
    SceneObject& taggedObject = engine.createObject("b");
    taggedObject.setTag(Camera::MainCameraTag);
    Camera& tagged = taggedObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &tagged);
    taggedObject.setActive(false);
    EXPECT_EQ(Camera::main(engine), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(CameraTest, TheFieldOfViewZoomsTheView) {
    // The half-height follows tan(fov / 2) against the default 60 degrees.
    const struct {
        float fov;
        float halfHeight;
    } rows[] = {
        {60, 5},
        {std::nanf(""), 5}, // no number: as the default
        {2 * std::atan(std::tan(30 * math::Deg2Rad) / 2) * math::Rad2Deg, 2.5f},
        {0, 5 * std::tan(0.5f * math::Deg2Rad) / std::tan(30 * math::Deg2Rad)}, // held at 1 degree
    };
    for (const auto& r : rows) {
        camera.fieldOfView = r.fov;
        EXPECT_NEAR(camera.viewHalfHeight(), r.halfHeight, 1e-4f) << r.fov;
    }
    // Half the height shown: a point at the top edge of the default view leaves the screen.
    camera.fieldOfView = rows[2].fov;
    expectNear(camera.worldToViewportPoint({10, 22.5f, 0}), {0.5f, 1, 10}, "narrow field, half the view");
}
