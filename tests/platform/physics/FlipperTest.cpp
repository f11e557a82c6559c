// Kinematic rotation moves and bullets: a swinging flipper hits the ball rather than jumping
// through it, and fast balls never tunnel through thin pieces.
#include "tests/support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvel::test;
using namespace platform;

namespace {

constexpr float FlipperLength = 3;
constexpr float FlipperThickness = 0.1f;

// Turns the body each physics step by `step` degrees between two angles; with `bounce` it
// swings back and forth, else it stops at `to`.
class Swing : public Component {
public:
    Swing(float from, float to, float step, bool bounce)
        : Component(TickFixedUpdate), m_angle(from), m_from(from), m_to(to), m_step(step), m_bounce(bounce) {}
    bool running = false;

protected:
    void fixedUpdate() override {
        if (!running) return;
        float direction = m_to > m_from ? 1.0f : -1.0f;
        m_angle += direction * m_step;
        if ((m_to - m_angle) * direction <= 0) {
            m_angle = m_to;
            if (m_bounce)
                std::swap(m_from, m_to);
            else
                running = false;
        }
        sceneObject().getComponent<Rigidbody2D>()->moveRotation(m_angle);
    }

private:
    float m_angle, m_from, m_to, m_step;
    bool m_bounce;
};

// A thin kinematic bar pivoting at the origin, pointing along +x at angle 0.
SceneObject& flipper(World& w, float angle) {
    SceneObject& o = w.engine.createObject("Flipper");
    o.transform().setRotation(angle);
    o.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    o.addComponent<BoxCollider2D>(Vector2{FlipperLength, FlipperThickness}).setOffset({FlipperLength / 2, 0});
    return o;
}

// The ball centre in the flipper's frame: x along the bar, y above it.
Vector2 inFlipperFrame(SceneObject& ball, SceneObject& bar) {
    Vector3 local = bar.transform().inverseTransformPoint(ball.transform().position());
    return local.xy();
}

TEST(Flipper, MoveRotationReachesTheTargetInOneStepAndStops) {
    World w;
    SceneObject& bar = flipper(w, 0);
    Rigidbody2D& rb = body(bar);
    rb.moveRotation(25);
    w.frames(1);
    EXPECT_NEAR(rb.rotation(), 25, 1e-3f);
    EXPECT_NEAR(bar.transform().rotation(), 25, 1e-3f);
    EXPECT_FLOAT_EQ(rb.angularVelocity(), 0) << "the move lasts one step";
    w.frames(3);
    EXPECT_NEAR(rb.rotation(), 25, 1e-3f);
    // The short way round: -280 is 80, 55 degrees on from 25 (not 305 back).
    rb.moveRotation(-280);
    w.frames(1);
    EXPECT_NEAR(rb.rotation(), 80, 1e-3f);
}

TEST(Flipper, SwingLaunchesTheBallRestingOnIt) {
    World w;
    SceneObject& bar = flipper(w, 0);
    SceneObject& ball = w.ball("Ball", {2.5f, FlipperThickness / 2 + 0.25f}, 0.25f, true);
    w.frames(10);
    ASSERT_NEAR(inFlipperFrame(ball, bar).y, FlipperThickness / 2 + 0.25f, 0.02f) << "resting on the bar";
    auto& swing = bar.addComponent<Swing>(0.0f, 40.0f, 20.0f, false);
    swing.running = true;
    w.frames(2);
    EXPECT_NEAR(body(bar).rotation(), 40, 1e-3f);
    Rigidbody2D& rb = body(ball);
    EXPECT_GT(rb.linearVelocity().y, 10) << "the swing hit the ball";
    EXPECT_GT(inFlipperFrame(ball, bar).y, 0) << "still on the top side";
}

class FastBall : public ::testing::TestWithParam<float> {};

TEST_P(FastBall, NeverPassesThroughTheSwingingFlipper) {
    const float speed = GetParam();
    World w;
    SceneObject& bar = flipper(w, -30);
    auto& swing = bar.addComponent<Swing>(-30.0f, 30.0f, 20.0f, true);
    swing.running = true;
    std::vector<std::string>& journal = w.journal;
    SceneObject& ball = w.ball("Ball", {2, 8}, 0.25f, true);
    ball.addComponent<ContactLog>(journal, "ball", w.physics);
    body(ball).setLinearVelocity({0, -speed});
    for (int i = 0; i < 40; ++i) {
        w.frames(1);
        Vector2 p = inFlipperFrame(ball, bar);
        if (p.x > 0 && p.x < FlipperLength) {
            ASSERT_GT(p.y, 0) << "below the bar at step " << i;
        }
    }
    EXPECT_GE(count(journal, "ball:enter:Flipper"), 1);
    EXPECT_GT(body(ball).linearVelocity().y, 0) << "bounced back up";
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBall, ::testing::Values(20.0f, 50.0f, 95.0f));

struct BulletCase {
    bool bullet;
    bool passes;
};

class BulletFlag : public ::testing::TestWithParam<BulletCase> {};

TEST_P(BulletFlag, DecidesWhetherAFastBallCrossesAThinMovingPlank) {
    // Continuous collision between two moving bodies happens only for bullets.
    World w;
    w.physics.setGravity({0, 0});
    SceneObject& plank = w.engine.createObject("Plank");
    auto& rb = plank.addComponent<Rigidbody2D>();
    rb.setMass(1000);
    plank.addComponent<BoxCollider2D>(Vector2{4, FlipperThickness});
    SceneObject& ball = w.ball("Ball", {0, 3}, 0.2f, GetParam().bullet);
    body(ball).setLinearVelocity({0, -90});
    w.frames(10);
    EXPECT_EQ(body(ball).position().y < 0, GetParam().passes) << "ball at " << body(ball).position().y;
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletFlag,
                         ::testing::Values(BulletCase{true, false}, BulletCase{false, true}));

} // namespace
