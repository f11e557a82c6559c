// Polygon and edge colliders: the convex split of concave outlines, and bodies meeting
// concave polygons and open edge chains as their outlines say.
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/detail/ConvexDecomposition.h"
#include "tests/support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvel::test;
using namespace platform;
namespace pd = platform::physics_detail;

namespace {

// Corners start on the +x axis and run counter-clockwise, so the outline's signed area is
// positive: regular(4, 1) gives (1, 0), (0, 1), (-1, 0), (0, -1). The area test below relies on
// that sign.
std::vector<Vector2> regular(int corners, float radius) {
    std::vector<Vector2> out;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * math::Pi * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// The corners alternate between the two radii, an outer one first, half a point's angle apart.
// star(5, 2, 1) has ten corners 36 degrees apart; its inner radius 1 is below 2 * cos(36°), about
// 1.62, so the inner corners are true dents and the outline is concave.
std::vector<Vector2> star(int points, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < 2 * points; ++i) {
        float a = math::Pi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// A 6 x 4 block with a 2-wide notch from the top down to y = 1, centred on x = 3.
const std::vector<Vector2> UShape{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}};

struct SplitCase {
    // Becomes the test's name suffix through the generator at the end of the list, so it must be
    // unique there and hold only letters, digits or underscores.
    const char* name;
    std::vector<Vector2> outline;
    float area; // expected total area; 0: no pieces at all
};

// Serves only the TEST_P below, whose cases run under the prefix Outlines/ConvexSplit. The plain
// TESTs also called ConvexSplit derive from ::testing::Test and have no parameter.
class ConvexSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConvexSplit, CoversTheOutlineWithSmallConvexPieces) {
    const SplitCase& p = GetParam();
    auto pieces = pd::convexPieces(p.outline, 8, 0.005f);
    if (p.area == 0) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(pd::isConvex(piece));
        // The sign must hold for clockwiseSquare too, whose own signed area is negative: the split
        // has to turn such an outline round.
        EXPECT_GT(pd::signedArea(piece), 0) << "counter-clockwise";
        total += pd::signedArea(piece);
    }
    // A gap between pieces lowers the sum and an overlap raises it. The tolerance is relative,
    // 0.018 for the U's 18.
    EXPECT_NEAR(total, p.area, 1e-3f * p.area);
}

// Areas follow from the enclosing rectangle less its notches: the L is 4 - 1 = 3, the U 24 - 2 * 3
// = 18, the comb 15 - 2 * 2 = 11. The sixth outline repeats a corner, has one on a straight side
// and two only 0.0001 apart; its area differs from 4 by about that much, well inside the tolerance
// of 0.004. The last two enclose nothing and must give no pieces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexSplit,
    ::testing::Values(
        SplitCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        SplitCase{"clockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        SplitCase{"lShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        SplitCase{"uShape", UShape, 18},
        SplitCase{
            "comb",
            {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
            11},
        SplitCase{
            "repeatsAndStraightCorners", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2.0001f}, {0, 2}}, 4},
        SplitCase{"line", {{0, 0}, {1, 0}, {2, 0}}, 0}, SplitCase{"twoPoints", {{0, 0}, {1, 1}}, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// More than one piece is needed in each case for its own reason: the star is concave, while the 20
// and 64 corner outlines are convex but exceed the limit of 8 corners. The outlines' signed areas
// serve directly as the expected value and the tolerance, which works because both helpers wind
// counter-clockwise.
TEST(ConvexSplit, StarAndManyCornersKeepTheirArea) {
    for (const auto& outline : {star(5, 2, 1), regular(20, 1), regular(64, 3)}) {
        auto pieces = pd::convexPieces(outline, 8, 0.005f);
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(pd::isConvex(piece));
            total += pd::signedArea(piece);
        }
        EXPECT_NEAR(total, pd::signedArea(outline), 1e-3f * pd::signedArea(outline));
        EXPECT_GT(pieces.size(), 1u);
    }
}

TEST(ConvexSplit, ASelfCrossingOutlineGivesPiecesNotACrash) {
    // The two lobes wind opposite ways and their signed areas cancel to 0, so there is no total to
    // compare; only the convexity of whatever comes back is checked.
    auto pieces = pd::convexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, 0.005f); // a bow tie
    for (const auto& piece : pieces)
        EXPECT_TRUE(pd::isConvex(piece));
}

// The notch tells a real split from a convex hull. A hull would close the U with a flat top at y =
// 4 and stop the ball with its centre near 4.5; the notch floor at y = 1 plus the ball's radius of
// 0.5 gives the expected 1.5.
TEST(PolygonCollider, ABallDropsIntoTheNotchOfAConcavePolygon) {
    World w;
    std::vector<std::string>& journal = w.journal;
    SceneObject& ground = w.engine.createObject("Ground");
    auto& polygon = ground.addComponent<PolygonCollider2D>(UShape);
    SceneObject& ball = w.ball("Ball", {3, 8});
    ball.addComponent<ContactLog>(journal, "ball", w.physics);
    w.frames(120);
    EXPECT_GT(polygon.shapeCount(), 1) << "split into convex pieces";
    EXPECT_NEAR(body(ball).position().x, 3, 0.01f);
    EXPECT_NEAR(body(ball).position().y, 1.5f, 0.03f) << "rests on the notch floor, not on a hull";
    EXPECT_EQ(count(journal, "ball:enter:Ground"), 1) << "one pair, however many pieces it touches";
    EXPECT_EQ(count(journal, "ball:exit:Ground"), 0);

    // Points given again unchanged (as an edge copy does every frame) keep the contact.
    journal.clear();
    polygon.setPoints(UShape);
    w.frames(2);
    // One stay for each of the two frames run since the journal was cleared.
    EXPECT_EQ(count(journal, "ball:stay:Ground"), 2);
}

TEST(PolygonCollider, EveryPieceLeavesAndComesBackWithTheCollider) {
    World w;
    SceneObject& ground = w.engine.createObject("Ground");
    auto& polygon = ground.addComponent<PolygonCollider2D>(UShape);
    w.frames(1);
    const int pieces = polygon.shapeCount();
    ASSERT_GT(pieces, 1);
    // One probe inside each part of the U: the arms span x 0..2 and 4..6, the floor lies below y =
    // 1. A piece lost or left behind shows at its own probe.
    const Vector2 leftArm{1, 3}, rightArm{5, 3}, floor{3, 0.5f};
    auto found = [&](Vector2 p) { return w.physics.overlapPoint(p) == &polygon; };
    // The checks follow without a frame between, so the shapes must leave during the call itself.
    polygon.setEnabled(false);
    EXPECT_EQ(polygon.shapeCount(), 0);
    EXPECT_FALSE(found(leftArm) || found(rightArm) || found(floor)) << "no piece left behind";
    polygon.setEnabled(true);
    w.frames(1);
    EXPECT_EQ(polygon.shapeCount(), pieces);
    EXPECT_TRUE(found(leftArm) && found(rightArm) && found(floor));
    // This rectangle is convex and needs a single piece. Its top is at y = 1, so both arm probes
    // at y = 3 are now outside, and again the change must show before any frame runs.
    polygon.setPoints({{0, 0}, {6, 0}, {6, 1}, {0, 1}}); // the arms go, the floor stays
    EXPECT_EQ(polygon.shapeCount(), 1);
    EXPECT_FALSE(found(leftArm) || found(rightArm));
    EXPECT_TRUE(found(floor));
}

// An object may carry several colliders of many shapes on one body (a placed piece has a
// polygon and an edge chain): each keeps its own shapes through the others' rebuilds and
// departures, and a body weighs each shape once.
TEST(PolygonCollider, CollidersSharingABodyKeepTheirOwnShapes) {
    // With withBody false no Rigidbody2D is made, and type only keeps expectMass from asking for a
    // mass.
    struct Case {
        const char* name;
        bool withBody;
        RigidbodyType2D type;
    };
    for (const Case& k : {Case{"shared static body", false, RigidbodyType2D::Static},
                          Case{"kinematic body", true, RigidbodyType2D::Kinematic},
                          Case{"dynamic body", true, RigidbodyType2D::Dynamic}}) {
        SCOPED_TRACE(k.name);
        World w;
        SceneObject& piece = w.engine.createObject("Piece");
        Rigidbody2D* rb = nullptr;
        if (k.withBody) {
            rb = &piece.addComponent<Rigidbody2D>(k.type);
            // Without gravity the dynamic body stays at the origin, where the fixed world points
            // probed below expect its shapes.
            rb->setGravityScale(0);
            // The mass then follows the attached shapes; the expected values equal their summed
            // areas, and the edge chain adds nothing.
            rb->setUseAutoMass(true);
        }
        auto& polygon = piece.addComponent<PolygonCollider2D>(UShape); // area 18
        auto& edge =
            piece.addComponent<EdgeCollider2D>(std::vector<Vector2>{{-6, -4}, {-3, -5}, {0, -4}, {3, -5}});
        auto& box = piece.addComponent<BoxCollider2D>(Vector2{2, 2}); // area 4
        box.setOffset({10, 0});
        // Reads rb only in the dynamic case, so the null pointer of the bodiless case is never
        // followed.
        auto expectMass = [&](float mass) {
            if (k.type == RigidbodyType2D::Dynamic) {
                EXPECT_NEAR(rb->mass(), mass, 1e-3f);
            }
        };
        w.frames(1);
        const int pieces = polygon.shapeCount();
        ASSERT_GT(pieces, 1);
        EXPECT_EQ(edge.shapeCount(), 3);
        EXPECT_EQ(box.shapeCount(), 1);
        // U 18 plus box 4. A shape counted twice or dropped in a rebuild would change the sum.
        expectMass(22);

        // The middle one made again with fewer pieces, the last one moved: the others hold.
        polygon.setPoints({{0, 0}, {6, 0}, {6, 1}, {0, 1}});
        // The box now spans y 0..2 instead of -1..1, so the probe at (10, 1.5) hits it only if the
        // move took effect.
        box.setOffset({10, 1});
        EXPECT_EQ(polygon.shapeCount(), 1);
        EXPECT_EQ(edge.shapeCount(), 3);
        EXPECT_EQ(box.shapeCount(), 1);
        EXPECT_EQ(w.physics.overlapPoint({10, 1.5f}), &box);
        EXPECT_EQ(w.physics.overlapPoint({3, 0.5f}), &polygon);
        EXPECT_EQ(w.physics.overlapPoint({1, 3}), nullptr) << "the old arms are gone";
        // The flat polygon weighs 6 * 1 and the box still 4.
        expectMass(10);

        // One leaves, then another is destroyed: what remains is whole.
        edge.setEnabled(false);
        EXPECT_EQ(edge.shapeCount(), 0);
        EXPECT_EQ(polygon.shapeCount(), 1);
        EXPECT_EQ(box.shapeCount(), 1);
        w.engine.destroy(polygon);
        // Lets the polygon's destruction finish before the edge returns, so the chain rejoins a
        // body whose set of shapes has changed meanwhile.
        w.frames(1);
        edge.setEnabled(true);
        w.frames(1);
        EXPECT_EQ(edge.shapeCount(), 3);
        EXPECT_EQ(box.shapeCount(), 1);
        EXPECT_EQ(w.physics.overlapPoint({3, 0.5f}), nullptr);
        EXPECT_EQ(w.physics.overlapPoint({10, 1.5f}), &box);
        expectMass(4);
    }
}

// The offset has to be scaled with the points. Left unscaled, the left arm would span x -3..1 and
// catch the ball on its top at y = 2, leaving the centre at 2.5. With it scaled, the ball reaches
// the floor at 0.5 and rests one radius of 0.5 above it, at 1.0.
TEST(PolygonCollider, ScaledAndOffsetPolygonFollowsTheObject) {
    World w;
    SceneObject& ground = w.engine.createObject("Ground");
    ground.transform().setLocalScale({2, 0.5f, 1}); // the U becomes 12 x 2, notch floor at 0.5
    ground.addComponent<PolygonCollider2D>(UShape).setOffset({-3, 0});
    SceneObject& ball = w.ball("Ball", {0, 8}); // over the notch centre: (3 - 3) * 2
    w.frames(120);
    EXPECT_NEAR(body(ball).position().y, 1.0f, 0.03f);
}

TEST(EdgeCollider, AChainHoldsBodiesFromBothSides) {
    World w;
    SceneObject& valley = w.engine.createObject("Valley");
    valley.addComponent<EdgeCollider2D>(std::vector<Vector2>{{-4, 4}, {0, 0}, {4, 4}});
    SceneObject& ball = w.ball("Ball", {-2.5f, 8});
    w.frames(200);
    EXPECT_NEAR(body(ball).position().x, 0, 0.05f) << "rolled into the bottom of the V";
    // Both sides rise at 45 degrees, so a ball of radius 0.5 touching the two of them has its
    // centre radius * sqrt(2), about 0.707, above the corner.
    EXPECT_NEAR(body(ball).position().y, 0.5f * std::sqrt(2.0f), 0.05f);

    World u;
    SceneObject& ceiling = u.engine.createObject("Ceiling");
    auto& edge = ceiling.addComponent<EdgeCollider2D>(std::vector<Vector2>{{-5, 3}, {5, 3}});
    EXPECT_EQ(edge.edgeCount(), 1);
    SceneObject& thrown = u.ball("Thrown", {0, 0});
    body(thrown).setLinearVelocity({0, 15});
    u.frames(60);
    // The chain is at y = 3 and the ball's radius is 0.5, so a centre below 2.5 means the ball is
    // under the chain and clear of it.
    EXPECT_LT(body(thrown).position().y, 2.5f) << "hit the chain from below and came back";
}

// Each collider is degenerate in its own way: a chain of one point, a polygon whose corners lie on
// one line, a box of zero width. They stay as components without shapes, and the warning must name
// the object.
TEST(EdgeCollider, DegenerateInputIsLoggedAndLeftOut) {
    World w;
    LogCapture log;
    SceneObject& o = w.engine.createObject("Odd");
    auto& edge = o.addComponent<EdgeCollider2D>(std::vector<Vector2>{{1, 1}});
    auto& polygon = o.addComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}});
    auto& box = o.addComponent<BoxCollider2D>(Vector2{0, 1});
    w.frames(1);
    EXPECT_EQ(edge.shapeCount(), 0);
    EXPECT_EQ(polygon.shapeCount(), 0);
    EXPECT_EQ(box.shapeCount(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Odd"));
    edge.setPoints({{0, 0}, {0, 0}, {1, 0}}); // a repeated point is skipped, the rest kept
    EXPECT_EQ(edge.shapeCount(), 1);
}

} // namespace

namespace {

// Unlike a collider whose own size is degenerate, one flattened by its object's scale must not log
// anything, since the scale may be passing through zero.
TEST(Colliders, ScaledDownToNothingTheyLeaveQuietlyAndComeBack) {
    World w;
    LogCapture log;
    SceneObject& block = w.box("Block", {0, 0}, {1, 1});
    auto& box = *block.getComponent<BoxCollider2D>();
    block.transform().setLocalScale({0, 0, 1}); // a pop-in animation's first frame
    w.frames(1);
    EXPECT_EQ(box.shapeCount(), 0);
    block.transform().setLocalScale({1, 1, 1});
    w.frames(1);
    EXPECT_EQ(box.shapeCount(), 1);
    // The message is evaluated only when the check fails, that is when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// On a body, a collider without shapes for now still rides on it: through its body's going
// and coming back, and out of the world while it has none.
TEST(Colliders, OnABodyScaledDownToNothingTheyKeepTheirBody) {
    World w;
    w.physics.setGravity({0, 0});
    SceneObject& holder = w.engine.createObject("Holder");
    // The only body in the hierarchy: the colliders sit on child objects without one, so they
    // attach to the parent's.
    auto& rb = holder.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    SceneObject& part = w.engine.createObject("Part", &holder);
    auto& box = part.addComponent<BoxCollider2D>();
    SceneObject& other = w.engine.createObject("Other", &holder);
    other.transform().setLocalPosition({3, 0, 0});
    auto& circle = other.addComponent<CircleCollider2D>(0.5f);
    w.frames(1);
    part.transform().setLocalScale({0, 0, 1});
    w.frames(1);
    EXPECT_EQ(box.shapeCount(), 0);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(circle.attachedRigidbody(), &rb);
    // The flattened box still counts as attached although it has no shapes.
    EXPECT_EQ(rb.attachedColliderCount(), 2);
    part.transform().setLocalScale({1, 1, 1});
    w.frames(1);
    EXPECT_EQ(box.shapeCount(), 1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);

    // Flattened again first, so the body is switched off and on while the box has no shapes that
    // could carry the link for it.
    part.transform().setLocalScale({0, 0, 1});
    w.frames(1);
    rb.setEnabled(false);
    w.frames(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "in the static world, still without shapes";
    EXPECT_EQ(circle.attachedRigidbody(), nullptr);
    rb.setEnabled(true);
    w.frames(1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(circle.attachedRigidbody(), &rb);

    box.setEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(rb.attachedColliderCount(), 1);
    // Enabled while still flattened, then scaled back before the frame runs: one frame has to
    // handle both the return to the body and the new shapes.
    box.setEnabled(true);
    part.transform().setLocalScale({1, 1, 1});
    w.frames(1);
    EXPECT_EQ(box.shapeCount(), 1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(rb.attachedColliderCount(), 2);
}

// Many blocks share a few static bodies. Punching them (a new scale each step, some down to
// nothing and back) keeps every shape in its place and the bodies' shape counts right: a new
// level of as many blocks fills the same bodies again.
TEST(Colliders, RescaledBlocksKeepTheirSharedBodies) {
    World w;
    std::vector<SceneObject*> blocks;
    // Lays out ten rows of thirty unit blocks, 1.5 apart. The list is cleared first because the
    // second call comes after the old blocks were destroyed.
    auto buildLevel = [&] {
        blocks.clear();
        for (int i = 0; i < 300; ++i)
            blocks.push_back(&w.box(
                "Block", {static_cast<float>(i % 30) * 1.5f, static_cast<float>(i / 30) * 1.5f}, {1, 1}));
        w.frames(1);
    };
    buildLevel();
    const int bodies = w.physics.bodyCount();
    ASSERT_GE(bodies, 3) << "a few shared bodies, not one";
    for (int frame = 0; frame < 6; ++frame) {
        for (size_t i = 0; i < blocks.size(); i += 3) {
            // Every third block is rescaled, from 1 in the first frame to 1.5 in the last. In
            // frame 2 those with an even index (0, 6, 12, ...) drop to 0 and return at 1.3 one
            // frame later, while the odd ones (3, 9, ...) go on at 1.2.
            const float s = i % 2 == 0 && frame == 2 ? 0 : 1 + 0.1f * static_cast<float>(frame);
            blocks[i]->transform().setLocalScale({s, s, 1});
        }
        w.frames(1);
        EXPECT_EQ(w.physics.bodyCount(), bodies);
    }
    EXPECT_EQ(w.physics.staticColliderCount(), 300);
    for (SceneObject* block : blocks)
        EXPECT_EQ(block->getComponent<BoxCollider2D>()->shapeCount(), 1);
    // Block 0 ended at scale 1.5 and reaches x = 0.75. The probe at 0.7 lies beyond its first edge
    // at 0.5 and short of the next block, which starts at 1.0.
    EXPECT_EQ(w.physics.overlapPoint({0.7f, 0}), blocks[0]->getComponent<BoxCollider2D>())
        << "the grown block reaches past its old edge";

    for (SceneObject* block : blocks)
        w.engine.destroy(*block);
    // Completes the removals before the new level is built. If the shared bodies still counted the
    // old shapes, the new blocks would need further bodies and the final count would differ.
    w.frames(1);
    buildLevel();
    EXPECT_EQ(w.physics.bodyCount(), bodies);
}

// The engine is made directly instead of through World, so no physics system is there to serve the
// components. Two of them look for it, yet the log may mention it only once.
TEST(Colliders, WithoutAPhysicsSystemTheyStayInert) {
    Engine engine(quietEngine());
    LogCapture log;
    SceneObject& o = engine.createObject("Lonely");
    auto& rb = o.addComponent<Rigidbody2D>();
    auto& circle = o.addComponent<CircleCollider2D>();
    engine.runFrame();
    EXPECT_FALSE(rb.hasBody());
    EXPECT_FALSE(circle.isInWorld());
    EXPECT_EQ(log.count("no physics system"), 1) << "said once, not per component";
}

} // namespace
