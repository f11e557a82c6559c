// Ray casts and point queries: nearest hit, layer masks, triggers, start inside, and the
// layer names and collision matrix.
#include "tests/support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace corvel::test;
using namespace platform;

namespace {

// One ray and what it should find. On a miss `expected` is empty and `expectedDistance` is never
// read.
struct RayCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    LayerMask mask;
    const char* expected; // name of the object hit, or "" for none
    // Measured along the normalised direction, so the length of `direction` must not change it; 0
    // marks a ray that starts inside its target.
    float expectedDistance;
};

class Raycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycast, HitsTheNearestColliderOnTheMask) {
    const RayCase& p = GetParam();
    World w;
    // Unit boxes along +x: Near (layer 0) at 2, Middle (layer 8) at 4, Far (layer 0) at 6;
    // a trigger on layer 0 before them all. No step has run: the query brings them in.
    w.box("Near", {2, 0}, {1, 1});
    w.box("Middle", {4, 0}, {1, 1}).setLayer(8);
    w.box("Far", {6, 0}, {1, 1});
    // Layer 9 keeps the trigger out of Layer0 and Layer8, so only rows with a wider mask can meet
    // it. Its near face is at 1 - 0.2 / 2 = 0.9.
    w.trigger("Mist", {1, 0}, {0.2f, 1}).setLayer(9);
    auto hit = w.physics.raycast(p.origin, p.direction, p.distance, p.mask);
    if (std::string(p.expected).empty()) {
        // The message reads `hit` only when the expectation fails, which is exactly when there is
        // a hit to name.
        EXPECT_FALSE(hit) << "hit " << hit->collider->sceneObject().name();
        return;
    }
    // Stops here on a miss, since the lines below dereference the result.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->sceneObject().name(), p.expected);
    EXPECT_NEAR(hit->distance, p.expectedDistance, 1e-3f);
    // The row with direction {5, 0} still gives 0 + 1 * 1.5. For the ray from above the x part is
    // 0, so the point keeps the origin's x of 6.
    EXPECT_NEAR(hit->point.x, p.origin.x + p.direction.normalized().x * p.expectedDistance, 1e-3f);
    // A ray starting inside crosses no face on its way in, so no normal is expected of it.
    if (p.expectedDistance > 0) {
        EXPECT_NEAR(hit->normal.x, -p.direction.normalized().x, 1e-4f);
    }
}

// A mask has bit n set for layer n, so masks combine with |.
constexpr LayerMask Layer0 = 1u << 0;
constexpr LayerMask Layer8 = 1u << 8;

// Expected distances run from the origin to the near face. Far spans 5.5 to 6.5, so from 2.8 it is
// 2.7 away, and from y = 10 down to its top at 0.5 it is 9.5. A reach of 1.4 falls just short of
// Near's face at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycast,
    ::testing::Values(
        RayCase{"nearest", {0, 0}, {1, 0}, Physics2D::Infinity, Layer0 | Layer8, "Near", 1.5f},
        RayCase{"maskSkipsNear", {0, 0}, {1, 0}, 100, Layer8, "Middle", 3.5f},
        RayCase{"maskSkipsTwo", {2.8f, 0}, {1, 0}, 100, Layer0, "Far", 2.7f},
        RayCase{"triggersCount", {0, 0}, {1, 0}, 100, Physics2D::AllLayers, "Mist", 0.9f},
        RayCase{"defaultLayers", {0, 0}, {1, 0}, 100, Physics2D::DefaultRaycastLayers, "Mist", 0.9f},
        RayCase{"tooShort", {0, 0}, {1, 0}, 1.4f, Layer0, "", 0},
        RayCase{"unnormalisedDirection", {0, 0}, {5, 0}, 10, Layer0, "Near", 1.5f},
        RayCase{"otherWay", {0, 0}, {-1, 0}, 100, Physics2D::AllLayers, "", 0},
        RayCase{"maskWithNothing", {0, 0}, {1, 0}, 100, 1u << 20, "", 0},
        RayCase{"startsInside", {4, 0}, {1, 0}, 100, Layer8, "Middle", 0},
        RayCase{"fromAbove", {6, 10}, {0, -1}, Physics2D::Infinity, Layer0, "Far", 9.5f},
        RayCase{"zeroDirection", {0, 0}, {0, 0}, 100, Physics2D::AllLayers, "", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Queries, TriggersAndStartInsideCanBeLeftOut) {
    World w;
    w.box("Wall", {3, 0}, {1, 1});
    w.trigger("Mist", {1, 0}, {0.5f, 1});
    w.physics.setQueriesHitTriggers(false);
    // Mist's face at 0.75 comes before the wall's at 2.5, so a hit on Wall proves the trigger was
    // skipped.
    auto hit = w.physics.raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->sceneObject().name(), "Wall");
    w.physics.setQueriesStartInColliders(false);
    hit = w.physics.raycast({3, 0}, {1, 0}, 10);
    EXPECT_FALSE(hit) << "leaves the wall it started in without hitting it";
    // The start-inside setting is still off here: it limits rays, not point queries. The wall
    // spans 2.5 to 3.5 in x, so the point is inside it.
    EXPECT_EQ(w.physics.overlapPoint({3.2f, 0.2f})->sceneObject().name(), "Wall");
    EXPECT_EQ(w.physics.overlapPoint({1, 0}), nullptr) << "triggers left out";
    EXPECT_EQ(w.physics.overlapPoint({3.2f, 0.2f}, 1u << 5), nullptr);
}

TEST(Queries, RaycastSeesBodiesWhereTheyAreNow) {
    World w;
    w.physics.setGravity({0, 0});
    SceneObject& ball = w.ball("Ball", {0, 0});
    body(ball).setLinearVelocity({50, 0});
    w.frames(10); // 10 m to the right
    auto hit = w.physics.raycast({20, 0}, {-1, 0});
    ASSERT_TRUE(hit);
    // Uses the body's real position rather than a fixed 10, so small integration differences don't
    // matter; 0.5 is the ball's radius.
    EXPECT_NEAR(hit->distance, 20 - body(ball).position().x - 0.5f, 1e-3f);
    EXPECT_EQ(hit->rigidbody(), &body(ball));
}

TEST(Layers, NamesAndTheCollisionMatrix) {
    World w;
    Physics2D& p = w.physics;
    EXPECT_EQ(p.layerName(0), "Default");
    EXPECT_EQ(p.nameToLayer("Ignore Raycast"), Physics2D::IgnoreRaycastLayer);
    EXPECT_EQ(p.nameToLayer("Block"), -1);
    p.setLayerName(8, "Block");
    p.setLayerName(9, "Ball");
    EXPECT_EQ(p.nameToLayer("Block"), 8);
    // An unknown name adds no bit and doesn't spoil the rest: 256 + 512 = 768.
    EXPECT_EQ(p.getMask({"Block", "Ball", "Nowhere"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(p.layerName(40), "");
    // An empty name finds no layer, though `layerName` gives an empty name for an index out of
    // range.
    EXPECT_EQ(p.nameToLayer(""), -1);

    EXPECT_FALSE(p.getIgnoreLayerCollision(8, 9));
    p.ignoreLayerCollision(8, 9);
    EXPECT_TRUE(p.getIgnoreLayerCollision(8, 9));
    // The matrix is symmetric: ignoring 8 against 9 also ignores 9 against 8, while 8 against
    // itself still collides.
    EXPECT_TRUE(p.getIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(p.getIgnoreLayerCollision(8, 8));
    EXPECT_EQ(p.layerCollisionMask(8), ~(1u << 9));
    LogCapture log;
    // 32 is the first index past the end, since a mask has bits 0 to 31.
    p.ignoreLayerCollision(8, 32);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "0..31"));
}

} // namespace
