// The pieces a level places on its grid: fire burns exactly its
// neighbours and chains through fire, a switch breaks its own group and no other, a bumper
// kicks along the contact's normal with its force, a well pulls only within its radius, a
// shaped wall is met along its outline, and pieces count their value toward the win.
#include "gameplay/PiecePlacer.h"
#include "gameplay/AddForce.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/Bumper.h"
#include "gameplay/ConvertPolygonToEdge.h"
#include "gameplay/Damageable.h"
#include "gameplay/Damager.h"
#include "gameplay/DamagerList.h"
#include "gameplay/GravityWell.h"
#include "gameplay/SetGravity2DPosition.h"
#include "gameplay/SetRendererColor.h"
#include "gameplay/SpreadFire.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/IntVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace Game;
using platform::SceneObject;
using platform::Vector2;

namespace {

// Runs the placer and its pieces inside a real engine with physics at 0.02 s a frame. The fixture
// builds small templates for a block, bumper, well and wall and hands them to the grid and placer.
// A test fills `level`, converts a picture into blocks, then strikes a block directly or lets a
// ball loose and reads the outcome from the blocks, the bodies and the shared score and point
// counters. The order matters: pieces are read from `level` during a conversion, so a later change
// to it needs another Convert().
constexpr int BlockLayer = 9, BallLayer = 8;

// Every test gets a fresh engine and grid from this fixture. The templates and the pieces source
// capture `this`, so they see the current values of members such as `level` and `punchSeconds`
// whenever they run.
struct Pieces : ::testing::Test {
    platform::Engine engine{options()};
    platform::Physics2D* physics = nullptr;
    std::shared_ptr<IntVariable> score = std::make_shared<IntVariable>(0);
    std::shared_ptr<IntVariable> blockCount = std::make_shared<IntVariable>(0);
    std::shared_ptr<IntVariable> points = std::make_shared<IntVariable>(0);
    std::shared_ptr<DamagerList> balls = std::make_shared<DamagerList>();
    LevelPieces level;
    // Read inside the block template's function, so a test that wants another length sets it
    // before build(). At 50 frames a second the default covers 10 frames.
    float punchSeconds = 0.2f; // of a block's break
    TextureToTemplateGrid* grid = nullptr;
    PiecePlacer* placer = nullptr;

    // Static because it runs while `engine`, the first member, is being initialised, before the
    // members after it exist. The fixed seed keeps random draws the same from run to run.
    static platform::EngineOptions options() {
        platform::EngineOptions o;
        o.seed = 11;
        return o;
    }

    Pieces() {
        platform::addStandardSystems(engine);
        engine.time().targetFrameRate = 50; // one physics step a frame
        physics = platform::Physics2D::of(engine);
        physics->setLayerName(BlockLayer, "Block");
        physics->setLayerName(BallLayer, "Ball");
        // Without gravity a ball moves only by its starting velocity, a kick or a pull, which the
        // tests measure. Tests that need a fall set their own gravity.
        physics->setGravity({0, 0});
        // A block as the game makes it: the damage chain breaks it, scoring its value.
        const platform::Template& block = engine.templates().add("Block", [this](SceneObject& root) {
            root.setLayer(BlockLayer);
            auto& renderer = root.addComponent<platform::SpriteRenderer>();
            auto& colour = root.addComponent<SetRendererColor>(&renderer);
            auto& collider = root.addComponent<platform::BoxCollider2D>(Vector2{1, 1});
            auto& damageable = root.addComponent<Damageable>();
            damageable.useAction = true;
            auto& reaction = root.addComponent<BlockDamageableEvent>();
            reaction.m_damageable = &damageable;
            reaction.m_score = score.get();
            reaction.m_rendererColor = &colour;
            reaction.m_collider = &collider;
            reaction.punchScale = {{0.3f, 0.3f, 0}, punchSeconds, 6, 0.5f};
        });
        SceneObject& object = engine.createObject("Grid");
        grid = &object.addComponent<TextureToTemplateGrid>();
        grid->setBlockTemplate(&block);
        grid->setObjectNumber(blockCount);
        placer = &object.addComponent<PiecePlacer>();
        placer->setGrid(grid);
        placer->m_levelPoints = points;
        // Hands out the address of the fixture's `level`, not a copy, and only for a picture named
        // "level". Any other name gives null, which means a level without pieces.
        placer->piecesSource = [this](std::string_view name) { return name == "level" ? &level : nullptr; };
        placer->bumperTemplate = &engine.templates().add("Bumper", [](SceneObject& root) {
            root.addComponent<platform::CircleCollider2D>(1.0f);
            auto& kick = root.addComponent<AddForce>();
            kick.m_forceMode = platform::ForceMode2D::Impulse;
            root.addComponent<Bumper>().m_kick = &kick;
        });
        placer->wellTemplate = &engine.templates().add(
            "Well", [this](SceneObject& root) { root.addComponent<GravityWell>().m_balls = balls; });
        placer->wallTemplate = &engine.templates().add("Wall", [](SceneObject& root) {
            auto& polygon = root.addComponent<platform::PolygonCollider2D>();
            // The polygon only carries the shape. Switched off, it leaves the edge collider as the
            // one a ball meets, with points copied from the polygon.
            polygon.setEnabled(false);
            auto& edge = root.addComponent<platform::EdgeCollider2D>();
            auto& copy = root.addComponent<ConvertPolygonToEdge>();
            copy.polygonCollider = &polygon;
            copy.edgeCollider = &edge;
        });
        frames(1); // the grid's own first build, of no picture, is behind us
    }

    // A picture of w x h blocks, one unit each, the grid at the origin; `holes` are
    // transparent cells (from the top-left).
    void build(int w, int h, const std::vector<std::pair<int, int>>& holes = {}) {
        auto picture = std::make_shared<platform::Texture>(w, h, platform::Color32{90, 90, 90, 255});
        // Holes are written from the top-left while pixel rows count from the bottom, so the row
        // is turned over: in a picture 9 high, hole row 2 is pixel row 6.
        for (auto [x, y] : holes)
            picture->setPixel32(x, h - 1 - y, {0, 0, 0, 0});
        // The name must be set before the conversion, since piecesSource answers to it.
        picture->setName("level");
        grid->setSprite(picture);
        grid->Convert();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
    // The authored cells (from the top-left) whose blocks have broken or are breaking.
    std::set<std::pair<int, int>> broken() {
        // A hole has no block and a block being destroyed belongs to no result, so both are passed
        // over. A block counts once it is switched off, or earlier, when its reaction has
        // triggered but its punch still plays.
        std::set<std::pair<int, int>> out;
        const int h = grid->sprite()->height();
        for (int x = 0; x < grid->sprite()->width(); ++x)
            for (int y = 0; y < h; ++y) {
                SceneObject* b = grid->blockAt(x, h - 1 - y);
                if (b && !b->isDestroying() &&
                    (!b->activeSelf() || b->getComponent<BlockDamageableEvent>()->isTrigger))
                    out.insert({x, y});
            }
        return out;
    }
    SceneObject& blockAt(int x, int yFromTop) {
        return *grid->blockAt(x, grid->sprite()->height() - 1 - yFromTop);
    }
    // Damages the block directly, with no ball and no contact behind it. The switch test relies on
    // that difference.
    void hit(int x, int yFromTop) { blockAt(x, yFromTop).getComponent<Damageable>()->Damage(1); }

    SceneObject& ball(Vector2 at, Vector2 velocity = {}) {
        SceneObject& o = engine.createObject("Ball");
        o.setLayer(BallLayer);
        o.transform().setPosition(at);
        auto& body = o.addComponent<platform::Rigidbody2D>();
        // With mass 1 an impulse equals the change in velocity, so tests can compare a bumper's
        // force with the speed gained without any conversion.
        body.setMass(1);
        body.setBullet(true);
        body.setLinearVelocity(velocity);
        o.addComponent<platform::CircleCollider2D>(0.5f).setMaterial({0, 0});
        auto& damager = o.addComponent<Damager>();
        // The mask holds the block layer alone, bit 9, so bumpers and walls on other layers are
        // not damaged by the ball.
        damager.m_damagedLayer = platform::LayerMask(1) << BlockLayer;
        // Wells are given this same list, so a ball has to be in it before a well can act on it.
        balls->Add(&damager);
        return o;
    }
};

// The cells a fire of this reach should burn, its own included: (2 × reach + 1) squared, so 9 for
// reach 1 and 25 for reach 2. Cells may lie off the grid, as around (0, 0); the caller cuts them
// away.
std::set<std::pair<int, int>> square(int cx, int cy, int reach) {
    std::set<std::pair<int, int>> out;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            out.insert({x, y});
    return out;
}

// Takes `a` by value so the caller's set stays as it was. Shared cells count once: the squares
// around (2, 4) and (3, 4) have 9 cells each but 12 together.
std::set<std::pair<int, int>> unite(std::set<std::pair<int, int>> a, const std::set<std::pair<int, int>>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

} // namespace

// Each entry gives a fire's cell, reach and value. The score adds a fire's value and 1 for each
// plain block: two touching fires worth 3 and 4 burn 12 cells, 10 of them plain, which makes 17.
TEST_F(Pieces, FireBurnsExactlyTheBlocksWithinItsReachAndChainsThroughFire) {
    struct Case {
        const char* what;
        std::vector<FireEntry> fires;
        std::set<std::pair<int, int>> expected; // once the chain is over
        int32_t score;
    };
    const Case cases[] = {
        {"reach 1 burns the eight around it", {{{4, 4}, 1, 3}}, square(4, 4, 1), 3 + 8},
        {"reach 2 burns the ring beyond", {{{4, 4}, 2, 3}}, square(4, 4, 2), 3 + 24},
        {"at a corner only what is there", {{{0, 0}, 1, 3}}, square(0, 0, 1), 3 + 3},
        {"a burnt fire burns its own reach, a plain block nothing",
         {{{2, 4}, 1, 3}, {{3, 4}, 1, 4}},
         unite(square(2, 4, 1), square(3, 4, 1)),
         3 + 4 + 10},
        {"a chain of three along a row",
         {{{1, 4}, 1, 2}, {{2, 4}, 1, 2}, {{3, 4}, 1, 2}},
         unite(unite(square(1, 4, 1), square(2, 4, 1)), square(3, 4, 1)),
         2 * 3 + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so pieces and score are cleared before each. The new
        // entries must be in place before build(), which reads them.
        level = {};
        level.fires = c.fires;
        score->Set(0);
        build(9, 9);
        frames(1);
        EXPECT_TRUE(broken().empty()) << "nothing burns before the fire is hit";
        hit(c.fires.front().cell.x, c.fires.front().cell.y);
        // Two frames are 0.04 s, too short for a chain of fires to finish. The 60 frames further
        // down, 1.2 s, give it time to end.
        frames(2);
        if (c.fires.size() > 1) {
            EXPECT_LT(broken().size(), c.expected.size()) << "the chain takes its time";
        }
        frames(60);
        // Cuts the expected squares to the 9 x 9 grid. For the corner fire, 9 cells shrink to the
        // 4 that exist.
        std::set<std::pair<int, int>> expected;
        for (auto [x, y] : c.expected)
            if (x >= 0 && y >= 0 && x < 9 && y < 9) expected.insert({x, y});
        EXPECT_EQ(broken(), expected);
        EXPECT_EQ(score->runtimeValue, c.score);
        // Burnt blocks break in the fire's colour; one outside the fire keeps its own.
        const platform::Color burn =
            blockAt(c.fires.front().cell.x, c.fires.front().cell.y).getComponent<SpreadFire>()->burnColor;
        // The set sorts by x and then y, so its last entry is the burnt cell furthest right and
        // lowest, such as (5, 5) for the single fire of reach 1 at (4, 4).
        const auto [bx, by] = *std::prev(expected.end()); // never a fire in these cases
        EXPECT_EQ(blockAt(bx, by).getComponent<SetRendererColor>()->color, burn);
        EXPECT_NE(blockAt(8, 8).getComponent<SetRendererColor>()->color, burn);
    }
}

TEST_F(Pieces, AFireSpreadsBeforeAShortBreakPunchSwitchesItsBlockOff) {
    level.fires = {{{4, 4}, 1, 3}};
    // 0.05 s is two and a half frames, against ten by default, so the fire's block goes out soon
    // after the hit. All nine blocks must still burn.
    punchSeconds = 0.05f;
    build(9, 9);
    frames(1);
    hit(4, 4);
    frames(30);
    EXPECT_EQ(broken(), square(4, 4, 1));
}

TEST_F(Pieces, AFireUnderAnotherFireIsLeftOutSoNoBlockGoesOutUnscored) {
    // Two pairs share a column: (4, 3) sits directly on (4, 4), while (6, 2) and (6, 5) have two
    // blocks between them. Only the touching pair loses its lower fire.
    level.fires = {{{4, 3}, 1, 3}, {{4, 4}, 1, 3}, {{6, 5}, 1, 3}, {{6, 2}, 1, 3}};
    build(9, 9);
    frames(2);
    EXPECT_TRUE(blockAt(4, 3).activeSelf()) << "the upper fire is still there after the first frame";
    EXPECT_TRUE(blockAt(6, 2).activeSelf());
    EXPECT_EQ(blockAt(4, 4).getComponent<SpreadFire>(), nullptr) << "the lower one was left out";
    EXPECT_NE(blockAt(4, 3).getComponent<SpreadFire>(), nullptr);
    EXPECT_NE(blockAt(6, 5).getComponent<SpreadFire>(), nullptr) << "a fire further down the column is fine";
    // The 81 blocks count 1 each, and each of the three remaining fires is worth 3 instead of 1,
    // adding 2: 87 in all.
    EXPECT_EQ(points->runtimeValue, 81 + 3 * 2);
}

TEST_F(Pieces, ASwitchBreaksItsOwnGroupAndNoOther) {
    // Each entry holds the switch's cell, the cells of its group and its value. The groups share
    // no cell, so a break in the wrong one shows.
    level.switches = {{{1, 1}, {{5, 0}, {6, 0}, {7, 0}}, 5}, {{7, 7}, {{5, 8}, {6, 8}}, 5}};
    // A shaft under the first switch, so that a ball thrown up it meets only the switch.
    std::vector<std::pair<int, int>> shaft;
    for (int y = 2; y < 9; ++y)
        for (int x = 0; x < 3; ++x)
            shaft.push_back({x, y});
    build(9, 9, shaft);
    frames(1);
    // Starts below the bottom row and flies straight up the three-wide shaft. The switch is about
    // 8 units off once the ball's radius and half a block are taken away, so at speed 12 it is
    // struck after some 0.67 s, well within the 60 frames.
    SceneObject& b = ball(grid->transform().position().xy() + grid->cellPosition({1, -2}), {0, 12});
    frames(60);
    EXPECT_EQ(broken(), (std::set<std::pair<int, int>>{{1, 1}, {5, 0}, {6, 0}, {7, 0}}));
    // The switch scores its value of 5 and the three plain blocks of its group 1 each.
    EXPECT_EQ(score->runtimeValue, 5 + 3);
    EXPECT_FALSE(b.isDestroying());
    // The second switch itself breaks, but its group at (5, 8) and (6, 8) must stay whole.
    hit(7, 7);
    frames(30);
    EXPECT_EQ(broken(), (std::set<std::pair<int, int>>{{1, 1}, {5, 0}, {6, 0}, {7, 0}, {7, 7}}))
        << "a hit that is not a ball's contact tells no group";
}

// Calls the bumper's collision handler with a hand-made record, so normal and force are exact and
// no simulated contact blurs them. A normal of (0.6, 0.8) with force 10 must change the velocity
// by (-6, -8), and force 0 must change nothing.
TEST_F(Pieces, ABumperKicksAlongTheContactNormalWithItsForce) {
    struct Case {
        Vector2 normal; // from the ball towards the bumper, as the record gives it
        float force;
    };
    const Case cases[] = {{{0, -1}, 18}, {{0.6f, 0.8f}, 10}, {{-1, 0}, 30}, {{0, 1}, 0}};
    build(1, 1);
    level.bumpers = {{{0, 6}, 1.2f, 0}};
    for (const Case& c : cases) {
        level.bumpers.front().force = c.force;
        grid->Convert();
        // Looked up again in every case, because each conversion replaces the bumper of the one
        // before.
        SceneObject* bumper = placer->pieces().front().get();
        ASSERT_NE(bumper, nullptr);
        EXPECT_FLOAT_EQ(bumper->transform().localScale().x, 1.2f) << "one template unit is the radius";
        // Placed away from the bumper and already moving, so the check on the change also shows
        // that the kick adds to the old velocity rather than replacing it.
        SceneObject& o = ball({5, 5}, {2, -3});
        platform::Rigidbody2D& body = *o.getComponent<platform::Rigidbody2D>();
        platform::Collision2D contact;
        contact.rigidbody = &body;
        contact.collider = o.getComponent<platform::Collider2D>();
        contact.normal = c.normal;
        bumper->getComponent<Bumper>()->onCollisionEnter2D(contact);
        const Vector2 change = body.linearVelocity() - Vector2{2, -3};
        EXPECT_NEAR(change.x, -c.normal.x * c.force, 1e-4f);
        EXPECT_NEAR(change.y, -c.normal.y * c.force, 1e-4f);
        engine.destroy(o);
        frames(1);
    }
}

TEST_F(Pieces, ABallFallingOnABumperLeavesFasterThanItCame) {
    build(1, 1);
    level.bumpers = {{{0, 6}, 1.2f, 15}};
    grid->Convert();
    physics->setGravity({0, -16});
    // 0.3 to the right of the centre, so the contact normal leans and the kick has a sideways
    // part. The ball falls about 2.3 units before touching and arrives at roughly 8.6, well below
    // the 13.5 it must at least leave with.
    const Vector2 top = placer->pieces().front()->transform().position().xy() + Vector2{0.3f, 4};
    SceneObject& o = ball(top);
    platform::Rigidbody2D& body = *o.getComponent<platform::Rigidbody2D>();
    float down = 0;
    // Runs until the ball first moves upward, at most 1.2 s. `down` keeps the fastest fall seen
    // before each frame, so the kick itself never enters it.
    for (int i = 0; i < 60 && body.linearVelocity().y <= 0; ++i) {
        down = std::min(down, body.linearVelocity().y);
        frames(1);
    }
    EXPECT_EQ(placer->pieces().front()->getComponent<Bumper>()->kicks(), 1);
    // The ball has no bounce of its own: what it leaves with is the kick.
    EXPECT_GT(body.linearVelocity().magnitude(), 0.9f * 15);
    EXPECT_GT(body.linearVelocity().magnitude(), -down);
    EXPECT_GT(body.linearVelocity().x, 0) << "away from the bumper, to the side the ball struck";
}

TEST_F(Pieces, AWellPullsOnlyTheBallsWithinItsRadiusAndLightensTheirFall) {
    build(1, 1);
    // Centre, radius 4, pull 6 and lift 0.5. The offsets below test both sides of the radius
    // closely: 3.9 is pulled and 4.2 is not.
    level.wells = {{{0, 0}, 4, 6, 0.5f}};
    grid->Convert();
    const Vector2 centre = placer->pieces().front()->transform().position().xy();
    struct Case {
        Vector2 offset;
        bool pulled;
    };
    const Case cases[] = {
        {{3, 0}, true}, {{0, -3.9f}, true}, {{-2, 2}, true}, {{4.2f, 0}, false}, {{0, 6}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        SceneObject& o = ball(centre + c.offset);
        platform::Rigidbody2D& body = *o.getComponent<platform::Rigidbody2D>();
        body.setGravityScale(0.8f); // a ball's own gravity, as tuning may give it
        frames(5);                  // 0.1 s
        // Only the speed along the line to the centre counts. A pull of 6 over 0.1 s gives 0.6,
        // and the tolerance leaves room for a pull that varies a little along the way.
        const Vector2 towards = (c.offset * -1.0f).normalized();
        const Vector2 v = body.linearVelocity();
        if (c.pulled) {
            EXPECT_NEAR(v.x * towards.x + v.y * towards.y, 6 * 0.1f, 0.15f) << "pulled at its pull";
            EXPECT_LT(body.gravityScale(), 0.8f);
            // A lift of 0.5 may take at most half of the ball's own 0.8, so the scale stays
            // between 0.4 and 0.8.
            EXPECT_GE(body.gravityScale(), 0.8f * 0.5f) << "at most `lift` of it goes";
        } else {
            EXPECT_NEAR(v.magnitude(), 0, 1e-4f);
            EXPECT_EQ(body.gravityScale(), 0.8f);
        }
        // Out of the well, the ball keeps its own gravity.
        body.setLinearVelocity({});
        o.transform().setPosition(centre + Vector2{10, 10});
        frames(2);
        EXPECT_EQ(body.gravityScale(), 0.8f);
        EXPECT_EQ(o.getComponent<SetGravity2DPosition>(), nullptr);
        // The list was given the damager's address, so it is emptied before the ball that owns the
        // damager goes.
        balls->Clear();
        engine.destroy(o);
        frames(1);
    }
}

TEST_F(Pieces, EvenAStrongWellLetsABallFallOut) {
    build(1, 1);
    // A pull of 40 is two and a half times the gravity set below. Were it constant, a ball
    // released one unit under the centre would stay caught, so the test passes only if the well
    // gives way in time.
    level.wells = {{{0, 0}, 5, 40, 0.6f}};
    grid->Convert();
    physics->setGravity({0, -16});
    const Vector2 centre = placer->pieces().front()->transform().position().xy();
    SceneObject& o = ball(centre + Vector2{0, -1});
    auto* well = placer->pieces().front()->getComponent<GravityWell>();
    frames(2);
    EXPECT_EQ(well->holding(), 1);
    frames(250); // 5 s
    // Five units below the centre is the well's radius, so the ball has really left it and
    // `holding` must be back at 0.
    EXPECT_LT(o.transform().position().y, centre.y - 5) << "it fell out below the well";
    EXPECT_EQ(well->holding(), 0);
}

TEST_F(Pieces, AShapedWallIsMetAlongItsOutlineAndFollowsItsPolygon) {
    build(1, 1);
    // A closed roof: its ridge above the block, sloping down to either side.
    level.walls = {{{{-4, -2}, {0, -6}, {4, -2}, {-4, -2}}}};
    grid->Convert();
    frames(1);
    SceneObject* wall = placer->pieces().front().get();
    auto* polygon = wall->getComponent<platform::PolygonCollider2D>();
    auto* edge = wall->getComponent<platform::EdgeCollider2D>();
    EXPECT_EQ(edge->points(), polygon->points());
    ASSERT_EQ(edge->pointCount(), 4);

    physics->setGravity({0, -16});
    const Vector2 ridge = wall->transform().position().xy() + polygon->points()[1];
    // Dropped one unit right of the ridge, so it lands on the right slope and has one clear way to
    // roll.
    SceneObject& o = ball(ridge + Vector2{1.0f, 3});
    for (int i = 0; i < 50; ++i) {
        frames(1);
        const Vector2 p = o.transform().position().xy() - wall->transform().position().xy();
        // Inside the roof's triangle the ball would have passed through its outline.
        const bool inside = p.y < polygon->points()[1].y && p.y > polygon->points()[0].y &&
                            std::abs(p.x) < (polygon->points()[1].y - p.y);
        ASSERT_FALSE(inside) << "frame " << i;
    }
    EXPECT_GT(o.transform().position().x, ridge.x + 2) << "it rolled off down the right slope";

    // The edge follows the polygon when it changes.
    polygon->setPoints({{-1, 0}, {1, 0}});
    frames(1);
    EXPECT_EQ(edge->points(), (std::vector<Vector2>{{-1, 0}, {1, 0}}));
}

TEST_F(Pieces, TheLevelIsWorthItsBlocksWithEachPieceAtItsValueAndPiecesLastOneBuild) {
    level.fires = {{{0, 0}, 1, 3}};
    level.switches = {{{3, 3}, {{0, 3}}, 7}};
    level.bumpers = {{{2, 8}, 1, 10}};
    level.wells = {{{2, -5}, 3, 5, 0.2f}};
    level.walls = {{{{0, 7}, {4, 7}}}};
    build(4, 4);
    EXPECT_EQ(blockCount->runtimeValue, 16);
    // 16 blocks at 1 each, plus 2 because the fire is worth 3 and 6 because the switch is worth 7.
    // Bumper, well and wall add nothing.
    EXPECT_EQ(points->runtimeValue, 16 + 2 + 6);
    // The order is the placer's own, with switches last, whatever order the test filled the lists
    // in.
    EXPECT_EQ(placer->placed(), (std::vector<PieceKind>{PieceKind::Fire, PieceKind::Bumper, PieceKind::Well,
                                                        PieceKind::Wall, PieceKind::Switch}));
    // Kept as a copy so the handles can be checked after the next build. Only bumper, well and
    // wall are objects of their own; fire and switch live on existing blocks.
    const auto pieces = placer->pieces();
    ASSERT_EQ(pieces.size(), 3u);

    // A switch or fire on a transparent pixel, two pieces on one, and a bumper or a wall
    // over blocks (the ball could never reach them) are left out.
    level = {};
    level.fires = {{{1, 1}, 1, 3}, {{9, 9}, 1, 3}};
    level.switches = {{{1, 1}, {{0, 0}}, 5}};
    // With radius 2.2 around y 5.5 the bumper reaches up to 3.3, into the bottom row. The first
    // wall ends inside the left column, and the second is a closed triangle with blocks within it,
    // so three pieces are skipped with a log line.
    level.bumpers = {{{1.5f, 5.5f}, 2.2f, 10}};
    level.walls = {{{{-2, 1}, {0.3f, 1}}}, {{{-3, -3}, {6, -3}, {1, 9}, {-3, -3}}}};
    // Has to exist before build(), which writes the lines counted below.
    platform::LogCapture log;
    build(4, 4);
    EXPECT_EQ(log.count("lies over a block; skipped"), 3);
    frames(1);
    for (const auto& p : pieces)
        EXPECT_FALSE(p) << "the last build's pieces are gone";
    // Only the fire at (1, 1) is left. The switch on the same cell adds nothing, nor does the fire
    // at (9, 9), off the grid.
    EXPECT_EQ(points->runtimeValue, 16 + 2);
    EXPECT_EQ(placer->placed(), std::vector<PieceKind>{PieceKind::Fire});

    // Without pieces the level is worth its block count.
    grid->sprite()->setName("other");
    grid->Convert();
    EXPECT_EQ(points->runtimeValue, 16);
    EXPECT_TRUE(placer->placed().empty());
}
