// Bodies: falling, resting, scale, forces, transform syncing, and the body's lifetime.
#include "tests/support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace corvel::test;
using namespace platform;

namespace {

// One landing with its expected height. The height is half the ground's thickness plus the ball's
// radius, each after scaling: 0.5 * groundScale + 0.5 * ballScale.
struct LandingCase {
    const char* name;
    float ballScale;   // local scale of the ball object
    float groundScale; // scale of the ground's parent
    float restingY;    // ball centre at rest
};

class BallLanding : public ::testing::TestWithParam<LandingCase> {};

// Shows that colliders take their size from the full chain of transforms: the ball is scaled on
// its own object, the ground through its parent.
TEST_P(BallLanding, LandsOnTheBoxAndRests) {
    const LandingCase& p = GetParam();
    World w;
    SceneObject& field = w.engine.createObject("Field");
    field.transform().setLocalScale({p.groundScale, p.groundScale, 1});
    // Ground: a 10 x 1 box (before scaling) whose centre is at the origin.
    w.box("Ground", {0, 0}, {10, 1}, &field);
    SceneObject& ball = w.ball("Ball", {0, 5});
    // The scale is set after the ball was created, so its collider has to follow a later change of
    // size. In the bigBall case the radius goes from 0.5 to 1 and the ball rests at 1.5.
    ball.transform().setLocalScale({p.ballScale, p.ballScale, 1});

    // A frame is one step of 0.02 s here, so 150 of them leave time to fall, settle and fall
    // asleep.
    w.frames(150); // 3 s
    Rigidbody2D& rb = body(ball);
    EXPECT_NEAR(rb.position().y, p.restingY, 0.03f);
    EXPECT_NEAR(rb.position().x, 0, 1e-3f);
    EXPECT_LT(rb.linearVelocity().magnitude(), 0.05f);
    EXPECT_FALSE(rb.isAwake()) << "a resting body falls asleep";
    // The object follows its body.
    EXPECT_FLOAT_EQ(ball.transform().position().y, rb.position().y);
}

INSTANTIATE_TEST_SUITE_P(Scales, BallLanding,
                         ::testing::Values(LandingCase{"plain", 1, 1, 1.0f},       // 0.5 + 0.5
                                           LandingCase{"bigBall", 2, 1, 1.5f},     // 0.5 + 1
                                           LandingCase{"scaledGround", 1, 2, 1.5f} // 1 + 0.5
                                           ),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Body, ForcesImpulsesAndGravityScale) {
    World w;
    // Without gravity the forces below are the sole cause of the velocities.
    w.physics.setGravity({0, 0});
    SceneObject& a = w.ball("A", {0, 0});
    SceneObject& b = w.ball("B", {5, 0});
    body(a).addForce({0, 20}, ForceMode2D::Impulse); // 1 kg: 20 m/s at once
    EXPECT_NEAR(body(a).linearVelocity().y, 20, 1e-4f);
    body(b).addForce({0, 50}); // a force acts over the next step only
    w.frames(1);
    // 50 N on 1 kg for one step of 0.02 s gives 1 m/s. The second frame must leave it at 1, since
    // a force that was kept would give 2.
    EXPECT_NEAR(body(b).linearVelocity().y, 50 * 0.02f, 1e-4f);
    w.frames(1);
    EXPECT_NEAR(body(b).linearVelocity().y, 50 * 0.02f, 1e-4f);

    // A second world, because the first has its gravity switched off. The balls stand 5 apart so
    // that they do not touch.
    World g;
    SceneObject& normal = g.ball("Normal", {0, 100});
    SceneObject& twice = g.ball("Twice", {5, 100});
    SceneObject& floating = g.ball("Floating", {10, 100});
    body(twice).setGravityScale(2);
    body(floating).setGravityScale(0);
    g.frames(25);
    // The drop of the normal ball is the yardstick, so the checks do not depend on the exact
    // gravity. Distance fallen in a given time grows in proportion to acceleration, hence twice
    // the drop at scale 2 and none at scale 0.
    float fallen = 100 - body(normal).position().y;
    EXPECT_GT(fallen, 1);
    EXPECT_NEAR(100 - body(twice).position().y, 2 * fallen, 0.01f);
    EXPECT_FLOAT_EQ(body(floating).position().y, 100);
}

// With auto mass on, the mass is area times density. The 2 x 1 box gives 2 at density 1, then 6 at
// density 3, then 24 once the scale makes it 4 x 2.
TEST(Body, AutoMassFollowsTheCollidersAndTheirDensity) {
    World w;
    SceneObject& o = w.engine.createObject("Crate");
    auto& rb = o.addComponent<Rigidbody2D>();
    auto& box = o.addComponent<BoxCollider2D>(Vector2{2, 1});
    EXPECT_FLOAT_EQ(rb.mass(), 1) << "the default mass is set, not computed";
    rb.setUseAutoMass(true);
    EXPECT_NEAR(rb.mass(), 2, 1e-4f);
    box.setDensity(3);
    EXPECT_NEAR(rb.mass(), 6, 1e-4f);
    o.transform().setLocalScale({2, 2, 1}); // four times the area
    // Brings the new scale into the physics world without a step, so the mass can be read with no
    // motion in between.
    w.physics.syncTransforms();
    EXPECT_NEAR(rb.mass(), 24, 1e-3f);
}

TEST(Body, CodeMovesOfObjectsReachTheWorld) {
    World w;
    // A block moved after creation, as the level builder places its blocks.
    SceneObject& builder = w.engine.createObject("Builder");
    SceneObject& block = w.box("Block", {0, 0}, {1, 1}, &builder);
    // The box was created at the origin, and the ball is dropped at x = 3. It can land there only
    // if the collider followed this move.
    block.transform().setLocalPosition({3, 0, 0});
    SceneObject& ball = w.ball("Ball", {3, 3});
    w.frames(60);
    EXPECT_NEAR(body(ball).position().y, 1.0f, 0.03f) << "rests on the block at its new place";

    // Moving the parent moves the static child collider with it.
    builder.transform().setPosition({0, -10});
    w.frames(30);
    EXPECT_LT(body(ball).position().y, 0) << "the block left from under the ball";

    // A kinematic body moved by code is teleported there.
    SceneObject& pusher = w.engine.createObject("Pusher");
    auto& kinematic = pusher.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    pusher.addComponent<BoxCollider2D>();
    pusher.transform().setPosition({-4, 2});
    w.frames(1);
    EXPECT_FLOAT_EQ(kinematic.position().x, -4);
    EXPECT_FLOAT_EQ(kinematic.position().y, 2);
}

// Each collider rides on the body of its nearest ancestor with one, among many bodies
// coming and going; a second body on one object stays inert.
TEST(Body, CollidersFindTheirOwnBodyAmongMany) {
    World w;
    w.physics.setGravity({0, 0});
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> riders;
    for (int i = 0; i < 24; ++i) {
        SceneObject& holder = w.engine.createObject("Holder");
        holder.transform().setPosition({static_cast<float>(i) * 3, 0});
        bodies.push_back(&holder.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic));
        SceneObject& rider = w.engine.createObject("Rider", &holder);
        riders.push_back(&rider.addComponent<BoxCollider2D>());
    }
    w.frames(1);
    auto expectRiding = [&](const char* when) {
        for (size_t i = 0; i < riders.size(); ++i)
            EXPECT_EQ(riders[i]->attachedRigidbody(), bodies[i]->enabled() ? bodies[i] : nullptr)
                << when << ", rider " << i;
    };
    expectRiding("built");
    for (size_t i : {5u, 0u, 23u, 11u, 12u})
        bodies[i]->setEnabled(false);
    w.frames(1);
    expectRiding("five bodies off");
    EXPECT_EQ(w.physics.staticColliderCount(), 5);
    for (size_t i : {12u, 0u})
        bodies[i]->setEnabled(true);
    w.frames(1);
    expectRiding("two back on");

    LogCapture log;
    auto& second = bodies[3]->sceneObject().addComponent<Rigidbody2D>();
    w.frames(1);
    EXPECT_FALSE(second.hasBody());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "already has a body"));
    second.setEnabled(false);
    w.frames(1);
    expectRiding("the inert second body switched off");
}

// Two circles on child objects form one falling body with the Rigidbody2D on the root. Both touch
// the ground at once, so the body stays level and rests at 0.5 + 0.5 = 1.
TEST(Body, CompoundBodyMovesItsChildColliders) {
    World w;
    w.box("Ground", {0, 0}, {20, 1});
    SceneObject& root = w.engine.createObject("Dumbbell");
    root.transform().setPosition({0, 4});
    auto& rb = root.addComponent<Rigidbody2D>();
    SceneObject& left = w.engine.createObject("Left", &root);
    left.transform().setLocalPosition({-2, 0, 0});
    auto& leftCollider = left.addComponent<CircleCollider2D>(0.5f);
    SceneObject& right = w.engine.createObject("Right", &root);
    right.transform().setLocalPosition({2, 0, 0});
    right.addComponent<CircleCollider2D>(0.5f);
    // The children have no body of their own, so their colliders must attach to the one on their
    // parent.
    EXPECT_EQ(rb.attachedColliderCount(), 2);
    EXPECT_EQ(leftCollider.attachedRigidbody(), &rb);
    w.frames(100);
    EXPECT_NEAR(rb.position().y, 1.0f, 0.03f);
    // The children are never moved directly. Their world positions come from the root's transform,
    // so this also shows that the body neither drifted nor turned.
    EXPECT_NEAR(left.transform().position().x, -2, 0.01f);
    EXPECT_NEAR(left.transform().position().y, 1.0f, 0.03f);
}

// A moving body carries its child colliders each step; a child that code moves meanwhile
// takes its new place on the body, also when code moves the body itself right after.
TEST(Body, AChildColliderMovedByCodeTakesItsPlaceOnAMovingBody) {
    for (bool bodyMovedToo : {false, true}) {
        SCOPED_TRACE(bodyMovedToo ? "then its body moved by code" : "alone");
        World w;
        w.physics.setGravity({0, 0});
        SceneObject& root = w.engine.createObject("Dumbbell");
        auto& rb = root.addComponent<Rigidbody2D>();
        rb.setLinearVelocity({5, 0});
        SceneObject& arm = w.engine.createObject("Arm", &root);
        arm.transform().setLocalPosition({-2, 0, 0});
        auto& armCollider = arm.addComponent<CircleCollider2D>(0.5f);
        root.addComponent<CircleCollider2D>(0.5f);
        w.frames(10); // carried along: its shapes move with the body
        arm.transform().setLocalPosition({0, 3, 0});
        if (bodyMovedToo) root.transform().setPosition(root.transform().position().xy() + Vector2{0, -10});
        w.frames(1);
        const Vector2 armAt = arm.transform().position().xy();
        EXPECT_NEAR(armAt.y - root.transform().position().y, 3, 1e-4f);
        EXPECT_EQ(w.physics.overlapPoint(armAt), &armCollider);
        EXPECT_EQ(w.physics.overlapPoint(armAt - Vector2{0, 1}), nullptr) << "not stretched to its old place";
    }
}

// A box handed to another parent, re-scaled and moved in the same frame: it must end on
// the body of its new parent (none: the static world) at the new place and size.
struct RehomeCase {
    const char* name;
    int from, to; // 0: no body, 1: body A, 2: body B
};

class RehomedCollider : public ::testing::TestWithParam<RehomeCase> {};

TEST_P(RehomedCollider, EndsOnTheNewBodyAtItsNewPoseAndFollowsIt) {
    const RehomeCase& p = GetParam();
    World w;
    w.physics.setGravity({0, 0});
    SceneObject* holders[3] = {&w.engine.createObject("Yard"), &w.engine.createObject("A"),
                               &w.engine.createObject("B")};
    holders[1]->transform().setPosition({-10, 0});
    holders[2]->transform().setPosition({10, 0});
    Rigidbody2D* bodies[3] = {nullptr, &holders[1]->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic),
                              &holders[2]->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)};
    SceneObject& block = w.box("Block", {}, {1, 1}, holders[p.from]);
    block.transform().setLocalPosition({0, 3, 0});
    auto& collider = *block.getComponent<BoxCollider2D>();
    w.frames(2);
    ASSERT_EQ(collider.attachedRigidbody(), bodies[p.from]);

    Transform& target = holders[p.to]->transform();
    target.setPosition(target.position().xy() + Vector2{0, -5});
    block.transform().setParent(&target, false);
    block.transform().setLocalPosition({0, 3, 0});
    block.transform().setLocalScale({3, 1, 1});
    w.frames(1);
    EXPECT_EQ(collider.attachedRigidbody(), bodies[p.to]);
    EXPECT_EQ(w.physics.staticColliderCount(), p.to == 0 ? 1 : 0);
    for (int step = 0; step < 2; ++step) {
        const Vector2 centre = target.position().xy() + Vector2{0, 3};
        EXPECT_EQ(w.physics.overlapPoint(centre + Vector2{1.4f, 0}), &collider) << "step " << step;
        EXPECT_EQ(w.physics.overlapPoint(centre + Vector2{1.6f, 0}), nullptr) << "step " << step;
        target.setPosition(target.position().xy() + Vector2{2, 1}); // the box comes along
        w.frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RehomedCollider,
                         ::testing::Values(RehomeCase{"staticToBody", 0, 2}, RehomeCase{"bodyToBody", 1, 2},
                                           RehomeCase{"bodyToStatic", 1, 0}, RehomeCase{"sameBody", 2, 2},
                                           RehomeCase{"sameStatic", 0, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Body, BodyLivesWhileTheComponentIsEnabled) {
    World w;
    w.physics.setGravity({0, 0});
    w.box("Wall", {10, 0}, {1, 1}); // not in the world until the first step or query
    // Forces the wall into the world now, so that the shared static body is already in the
    // baseline and later differences come from the ball alone.
    w.physics.syncTransforms();
    const int baseline = w.physics.bodyCount(); // the shared static body
    SceneObject& ball = w.ball("Ball", {0, 0});
    Rigidbody2D& rb = body(ball);
    auto& collider = *ball.getComponent<CircleCollider2D>();
    // Given before the object is switched off, so that the check after re-enabling can show that
    // the velocity outlived the body.
    rb.setLinearVelocity({3, 0});
    EXPECT_EQ(w.physics.bodyCount(), baseline + 1);

    ball.setActive(false);
    EXPECT_EQ(w.physics.bodyCount(), baseline);
    EXPECT_FALSE(rb.hasBody());
    EXPECT_FALSE(collider.isInWorld());
    ball.setActive(true);
    EXPECT_EQ(w.physics.bodyCount(), baseline + 1);
    EXPECT_FLOAT_EQ(rb.linearVelocity().x, 3) << "a re-enabled body carries on as it was";
    EXPECT_EQ(collider.attachedRigidbody(), &rb);

    // Without its body the collider falls back to the static world and stops moving.
    rb.setEnabled(false);
    w.frames(10);
    EXPECT_TRUE(collider.isInWorld());
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0);

    LogCapture log;
    rb.addForce({1, 0}); // no body: a warning, not a crash
    EXPECT_TRUE(log.contains(LogLevel::Warning, "addForce"));
}

TEST(Body, BouncinessAndSimulatedFlag) {
    World w;
    w.box("Ground", {0, 0}, {10, 1});
    w.box("Pad", {10, 0}, {4, 1});
    SceneObject& dull = w.ball("Dull", {0, 5});
    SceneObject& lively = w.ball("Lively", {10, 5});
    lively.getComponent<CircleCollider2D>()->setMaterial({0.4f, 0.8f});
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        w.frames(1);
        float y = body(lively).position().y;
        // The ball touches the pad with its centre near 1, so below 1.2 counts as landed. Heights
        // are recorded from then on, because the drop starts at 5 and would otherwise pass the
        // check without a bounce.
        if (y < 1.2f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 3) << "bounced back up most of the way";
    EXPECT_NEAR(body(dull).position().y, 1.0f, 0.03f) << "no bounciness: stays down";

    // A body taken out of the simulation keeps its state and touches nothing.
    std::vector<std::string>& journal = w.journal;
    // The log is added while the ball already rests on the ground. The single enter counted at the
    // end therefore belongs to the return to the simulation.
    dull.addComponent<ContactLog>(journal, "dull", w.physics);
    w.frames(2);
    body(dull).setSimulated(false);
    // No frame has run since setSimulated(false), so the exit has to be delivered by that call
    // itself.
    EXPECT_EQ(count(journal, "dull:exit:Ground"), 1);
    w.frames(20);
    EXPECT_NEAR(body(dull).position().y, 1.0f, 0.03f) << "not falling either";
    body(dull).setSimulated(true);
    w.frames(2);
    EXPECT_EQ(count(journal, "dull:enter:Ground"), 1);
}

TEST(Body, MovePositionReachesTheTargetInOneStep) {
    World w;
    SceneObject& lift = w.engine.createObject("Lift");
    auto& rb = lift.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    lift.addComponent<BoxCollider2D>(Vector2{4, 0.5f});
    // Covering 1 unit in one step of 0.02 s needs 50 units per second. If that velocity remained,
    // the five frames further down would carry the lift 5 units past its target.
    rb.movePosition({0, 1});
    w.frames(1);
    EXPECT_NEAR(rb.position().y, 1, 1e-4f);
    EXPECT_FLOAT_EQ(rb.linearVelocity().y, 0) << "the move's velocity lasts one step";
    w.frames(5);
    EXPECT_NEAR(rb.position().y, 1, 1e-4f);
}

} // namespace
