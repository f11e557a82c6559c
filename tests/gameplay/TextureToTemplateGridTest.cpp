// The level builder: one block per opaque pixel, in the pixel's colour, centred and scaled
// to fit; the picture chosen for a level index; bad pictures logged and skipped.
#include "gameplay/TextureToTemplateGrid.h"
#include "gameplay/SetRendererColor.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/LevelPictureList.h"
#include "tests/support/PhysicsTestSupport.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

using namespace Game;
using platform::Color;
using platform::Color32;
using platform::SceneObject;
using platform::Texture;

namespace {
// The grid tests put a picture on a builder, call Convert or run a frame, then read back the block
// list, the published count, the transforms and the log. Convert removes the old blocks, scales by
// the picture's size and gives each new block its colour through a property block shared by that
// build. Removal has two stages: colliders leave the physics world at once, objects at the end of
// the frame, so several checks sit on both sides of runFrame. Further tests load picture lists
// from disk, check SetRendererColor alone, and compare a rendered level with its picture.
std::shared_ptr<Texture> picture(int w, int h, Color32 fill = {255, 255, 255, 255}) {
    return std::make_shared<Texture>(w, h, fill);
}

// Holds an engine with a block template and a wired builder, but no picture, so each test chooses
// its own. The engine is declared first and therefore destroyed last, after the members the tests
// share with it.
class GridTest : public ::testing::Test {
protected:
    GridTest() : engine(options()) {
        // The block: a unit quad whose colour arrives through SetRendererColor on a child,
        // as an authored block template may put it.
        blockTemplate = &engine.templates().add("Block", [this](SceneObject& root) {
            // Read when the template's builder function runs, not when the fixture is set up, so a
            // test can still change templateScale before it calls Convert.
            root.transform().setLocalScale(templateScale);
            SceneObject& body = root.createChild("body");
            auto& r = body.addComponent<platform::SpriteRenderer>();
            // The grey is a starting colour that the build has to replace; a block that never
            // received its pixel's colour would still show it and fail the comparison.
            body.addComponent<SetRendererColor>(&r, Color(0.5f, 0.5f, 0.5f, 1));
        });
        SceneObject& builder = engine.createObject("Grid");
        // Off the origin, so that a block's local and world positions differ by 12 in y and a
        // mix-up of the two shows.
        builder.transform().setPosition({0, 12, 0});
        grid = &builder.addComponent<TextureToTemplateGrid>();
        grid->setBlockTemplate(blockTemplate);
        grid->setObjectNumber(count);
        grid->onConvert.add([this] { ++converts; });
    }
    static platform::EngineOptions options() {
        platform::EngineOptions o;
        return o;
    }
    // Looks through the children because the template puts the renderer on one. A block without a
    // renderer yields the clear colour instead of a null access.
    static Color blockColor(SceneObject& block) {
        auto* r = block.getComponentInChildren<platform::Renderer>();
        return r ? r->baseColor() : Color::clear();
    }
    std::filesystem::path writePng(const std::string& name, int w, int h, Color32 fill) {
        std::vector<Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
        std::filesystem::path path = engine.dataDirectory() / name;
        // Four channels of one byte each make a row w * 4 bytes long, which matches the tightly
        // packed Color32 vector.
        stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4);
        return path;
    }

    platform::Engine engine;
    platform::Vector3 templateScale{1, 1, 1};
    const platform::Template* blockTemplate = nullptr;
    TextureToTemplateGrid* grid = nullptr;
    // Starts at -1, which no build can publish, so a count of 0 is told apart from a count that
    // was never written.
    std::shared_ptr<IntVariable> count = std::make_shared<IntVariable>(-1);
    int converts = 0;
};
} // namespace

TEST_F(GridTest, OneBlockPerOpaquePixelInItsColourCentredOnTheBuilder) {
    auto pic = picture(10, 20, {0, 0, 0, 0});
    std::map<std::pair<int, int>, Color32> opaque;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 20; ++y)
            if ((x * 7 + y * 3) % 4 != 0) {
                // Red and green follow x and y and alpha falls with x, so a block placed at the
                // wrong pixel also has the wrong colour. The largest products, 9 * 25 = 225 and 19
                // * 12 = 228, still fit a byte.
                Color32 c{static_cast<uint8_t>(x * 25), static_cast<uint8_t>(y * 12), 200,
                          static_cast<uint8_t>(255 - x)};
                pic->setPixel32(x, y, c);
                opaque[{x, y}] = c;
            }
    // The pattern left this pixel clear, since 9 * 7 + 19 * 3 = 120 divides by 4. It is also the
    // last one in build order, which the check on blocks.back() relies on.
    pic->setPixel32(9, 19, {10, 20, 30, 1}); // the faintest alpha still makes a block
    opaque[{9, 19}] = {10, 20, 30, 1};
    grid->setSprite(pic);
    grid->Convert();

    ASSERT_EQ(grid->blocks.size(), opaque.size());
    EXPECT_EQ(count->runtimeValue, static_cast<int>(opaque.size()));
    EXPECT_EQ(converts, 1);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& ref : grid->blocks) {
        SceneObject& block = *ref;
        EXPECT_EQ(block.transform().parent(), &grid->transform());
        platform::Vector3 p = block.transform().localPosition();
        // f = 1: pixel (x, y) sits at (x - 5, y - 10), no half-cell offset.
        auto it =
            opaque.find({static_cast<int>(std::lround(p.x + 5)), static_cast<int>(std::lround(p.y + 10))});
        // The position is turned back into a pixel: local (-5, -10) becomes (0, 0). A block
        // standing on a clear pixel finds no entry here.
        ASSERT_NE(it, opaque.end()) << p.x << "," << p.y;
        EXPECT_EQ(Color32::fromColor(blockColor(block)), it->second);
        EXPECT_FLOAT_EQ(block.transform().position().y, p.y + 12) << "centred on the builder";
        EXPECT_EQ(block.transform().localScale(), (platform::Vector3{1, 1, 1}));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
        maxY = std::max(maxY, p.y);
    }
    // Ten columns run from 0 - 5 to 9 - 5 and twenty rows from 0 - 10 to 19 - 10, so the grid
    // reaches one unit further to the left and below than to the right and above.
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxX, 4);
    EXPECT_EQ(minY, -10);
    EXPECT_EQ(maxY, 9);
    EXPECT_EQ(Color32::fromColor(blockColor(*grid->blocks.back())), (Color32{10, 20, 30, 1}));
    // Column by column, bottom to top.
    EXPECT_EQ(grid->blocks.front()->transform().localPosition().x, -5);
}

TEST_F(GridTest, ScaleFitsThePictureToMaxSizeHeightFirst) {
    templateScale = {0.9f, 0.5f, 1}; // the block's own size at f = 1
    struct Row {
        int w, h;
        // The rows fit 64 / h when the height is over 64, otherwise 64 / w when the width is,
        // otherwise 1. For 100 x 80 the height decides: 64 / 80 = 0.8, where the width would have
        // given 0.64.
        float f;
    } rows[] = {{10, 20, 1}, {100, 80, 0.8f}, {40, 100, 0.64f}, {80, 30, 0.8f}, {64, 64, 1}, {2, 1, 1}};
    for (const Row& r : rows) {
        grid->setSprite(picture(r.w, r.h));
        grid->Convert();
        const std::string what = std::to_string(r.w) + "x" + std::to_string(r.h);
        ASSERT_EQ(grid->blocks.size(), static_cast<size_t>(r.w * r.h)) << what;
        const auto& first = grid->blocks.front()->transform();
        const auto& last = grid->blocks.back()->transform();
        const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
        EXPECT_NEAR(first.localPosition().x, -w / 2.0f * r.f, 1e-4f) << what;
        EXPECT_NEAR(first.localPosition().y, -h / 2.0f * r.f, 1e-4f) << what;
        // The last block is in column w - 1: for 80 x 30 that is (79 - 40) * 0.8 = 31.2.
        EXPECT_NEAR(last.localPosition().x, (w - 1 - w / 2.0f) * r.f, 1e-4f) << what;
        EXPECT_NEAR(last.localScale().x, 0.9f * r.f, 1e-5f) << what;
        // The template's own y scale is 0.5, yet 0.9 is expected, because the block's x scale is
        // applied to the three axes.
        EXPECT_NEAR(last.localScale().y, 0.9f * r.f, 1e-5f) << what << ": all axes from x";
        EXPECT_NEAR(last.localScale().z, 0.9f * r.f, 1e-5f) << what;
    }
    // 100 x 80 at f = 0.8 spans 80 units across: columns -40 .. 39.2.
    grid->setSprite(picture(100, 80));
    grid->Convert();
    EXPECT_NEAR(grid->blocks.back()->transform().localPosition().x, 39.2f, 1e-4f);
    // With W = 2 the two columns sit at -f and 0.
    grid->setSprite(picture(2, 1));
    grid->Convert();
    EXPECT_EQ(grid->blocks[0]->transform().localPosition().x, -1);
    EXPECT_EQ(grid->blocks[1]->transform().localPosition().x, 0);
}

TEST_F(GridTest, RebuildReplacesTheGridAndSharesOneOverrideSetPerBuild) {
    grid->setSprite(picture(3, 3));
    grid->Convert();
    // Holding the pointer keeps the first set alive, so the second build cannot get the same
    // address by chance and the inequality below means something.
    auto firstSet = grid->propertyBlock;
    // A copy of the references, since Convert replaces the list; it lets the test watch the old
    // blocks after the builder has let go of them.
    std::vector<platform::Ref<SceneObject>> old = grid->blocks;
    for (auto& b : old)
        EXPECT_EQ(b->getComponentInChildren<SetRendererColor>()->propertyBlock(), firstSet.get());

    grid->setSprite(picture(2, 2, {255, 0, 0, 255}));
    grid->Convert();
    EXPECT_NE(grid->propertyBlock, firstSet);
    ASSERT_EQ(grid->blocks.size(), 4u);
    EXPECT_EQ(count->runtimeValue, 4);
    EXPECT_TRUE(old[0]) << "removal waits for the end of the frame";
    EXPECT_TRUE(old[0]->isDestroying());
    engine.runFrame();
    for (auto& b : old)
        EXPECT_FALSE(b);
    for (auto& b : grid->blocks)
        EXPECT_TRUE(b);
    // Nine old children are gone and four new ones remain; the count would be 13 if the old blocks
    // had stayed under the builder.
    EXPECT_EQ(grid->transform().childCount(), 4);

    // A block destroyed by other means is skipped, and the list is emptied all the same.
    engine.destroy(*grid->blocks[1]);
    engine.runFrame();
    grid->DestroyAll();
    EXPECT_TRUE(grid->blocks.empty());
    engine.runFrame();
    EXPECT_EQ(grid->transform().childCount(), 0);
}

// The physics world's collider count at each fixed step, read after the physics step.
class StepProbe : public platform::EngineSystem {
public:
    explicit StepProbe(const platform::Physics2D& physics) : m_physics(physics) {}
    // One entry per fixed step, so the vector's length also tells how many steps a frame ran.
    void fixedStep(float) override { counts.push_back(m_physics.staticColliderCount()); }
    std::vector<int> counts;

private:
    const platform::Physics2D& m_physics;
};

TEST(GridRebuild, TheOldBlocksLeaveThePhysicsWorldBeforeTheNewGridsFirstStep) {
    corvel::test::World world;
    platform::Engine& engine = world.engine;
    // A block with a collider on its root and one on a child.
    const platform::Template& block = engine.templates().add("Block", [](SceneObject& root) {
        root.addComponent<platform::BoxCollider2D>(platform::Vector2{1, 1});
        root.createChild("cap").addComponent<platform::CircleCollider2D>(0.25f);
    });
    SceneObject& builder = engine.createObject("Grid");
    auto& grid = builder.addComponent<TextureToTemplateGrid>();
    grid.setBlockTemplate(&block);
    grid.setSprite(picture(3, 3));
    StepProbe& probe = engine.addSystem<StepProbe>(world.physics);
    // Convert is not called here: the first frame builds the picture already set, and its fixed
    // step brings the colliders into the world. Nine blocks with two colliders each make 18.
    engine.runFrame();
    ASSERT_EQ(world.physics.staticColliderCount(), 18);

    // A ball resting on the bottom-left block hears its contact end when the grid goes.
    SceneObject& ball = world.ball("ball", {-1.5f, -1.5f}, 0.4f);
    // Without gravity the ball stays on the block at (-1.5, -1.5), where the 3 x 3 grid puts pixel
    // (0, 0), and touches both of its colliders.
    ball.getComponent<platform::Rigidbody2D>()->setGravityScale(0);
    auto& log = ball.addComponent<corvel::test::ContactLog>(world.journal, "ball", world.physics);
    engine.runFrame();
    ASSERT_EQ(corvel::test::count(log.lines, "ball:enter:Block"), 1) << ::testing::PrintToString(log.lines);
    ASSERT_EQ(corvel::test::count(log.lines, "ball:enter:cap"), 1);

    std::vector<platform::Ref<SceneObject>> old = grid.blocks;
    std::vector<platform::Collider2D*> oldColliders;
    for (auto& b : old)
        b->getComponentsInChildren<platform::Collider2D>(oldColliders);
    grid.setSprite(picture(2, 2));
    grid.Convert();
    // These raw pointers are still valid because the objects live until the end of the frame; they
    // must not be used after the runFrame below.
    for (platform::Collider2D* c : oldColliders)
        EXPECT_FALSE(c->isInWorld());
    EXPECT_EQ(world.physics.staticColliderCount(), 0) << "the new blocks join at the next step";
    // No frame has run since Convert, so the exit messages were delivered during that call.
    EXPECT_EQ(corvel::test::count(log.lines, "ball:exit:Block"), 1);
    EXPECT_EQ(corvel::test::count(log.lines, "ball:exit:cap"), 1);
    EXPECT_TRUE(old[0]) << "the objects still go at the end of the frame";

    // Drops the counts of the earlier frames, so that what follows comes from the next frame
    // alone.
    probe.counts.clear();
    engine.runFrame();
    // Four blocks with two colliders each give 8, in a single step; with the old grid still
    // present it would be 26.
    EXPECT_EQ(probe.counts, std::vector<int>{8}) << "the first step holds the new grid alone";
    for (auto& b : old)
        EXPECT_FALSE(b);
}

TEST_F(GridTest, EmptyMissingAndOversizedPictures) {
    grid->setSprite(picture(5, 5, {9, 9, 9, 0}));
    grid->Convert();
    EXPECT_TRUE(grid->blocks.empty());
    EXPECT_EQ(count->runtimeValue, 0) << "a fully transparent picture publishes 0";
    EXPECT_EQ(converts, 1);

    grid->setSprite(picture(2, 2));
    grid->Convert();
    auto built = grid->blocks;
    // A marker value that no build here produces, to show whether the failed Convert writes to the
    // count.
    count->Set(77);
    grid->setSprite(nullptr);
    grid->Convert();
    EXPECT_TRUE(grid->blocks.empty());
    EXPECT_TRUE(built[0]->isDestroying()) << "the old grid goes";
    EXPECT_EQ(count->runtimeValue, 77) << "no picture: the count keeps its value";
    EXPECT_EQ(converts, 2) << "and onConvert is not raised";

    platform::LogCapture log;
    // One pixel over the limit on one side is enough to refuse the picture, though the other side
    // is just 2. The name is set because the warning quotes it.
    auto huge = picture(TextureToTemplateGrid::MaxPictureSide + 1, 2);
    huge->setName("huge");
    grid->setSprite(huge);
    grid->Convert();
    EXPECT_TRUE(grid->blocks.empty());
    EXPECT_EQ(converts, 2);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "'huge' is 257x2"));

    // The sprite is replaced with a good one in the next line, so the missing template is the one
    // reason left for building nothing.
    grid->setBlockTemplate(nullptr);
    grid->setSprite(picture(2, 2));
    grid->Convert();
    EXPECT_TRUE(grid->blocks.empty());
    EXPECT_EQ(converts, 2);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "no block template"));
}

TEST_F(GridTest, PictureForALevelIndex) {
    TextureToTemplateGrid::LevelList levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(picture(i + 1, 1));
    // The source is asked through a function returning a pointer, so the list has to outlive its
    // use; here it is a local captured by reference. Picture i is i + 1 wide, which lets the width
    // identify it below.
    grid->levelsSource = [&] { return &levels; };
    for (int i = 0; i <= 8; ++i) {
        grid->SetSpriteToApplicationLevel(i);
        EXPECT_EQ(grid->sprite(), levels[static_cast<size_t>(i)]) << i;
    }
    // 9 (the last picture's own index), 10 and -1 draw any of the ten, the last one included.
    std::set<int> drawn;
    // With an even draw, the chance that one of the ten is missing after 300 tries is about 10 *
    // 0.9^300, or 2 in ten trillion, so the random choice does not make the test flaky.
    for (int level : {9, 10, -1})
        for (int n = 0; n < 100; ++n) {
            grid->SetSpriteToApplicationLevel(level);
            ASSERT_TRUE(grid->sprite());
            drawn.insert(grid->sprite()->width() - 1);
        }
    EXPECT_EQ(drawn.size(), 10u);

    // An empty list, or none at all, keeps the current picture.
    auto current = grid->sprite();
    TextureToTemplateGrid::LevelList none;
    grid->levelsSource = [&] { return &none; };
    // Init does more than SetSpriteToApplicationLevel: it also builds, so the block count can be
    // checked without calling Convert. The pictures are one pixel high, hence one block per
    // column.
    grid->Init(3);
    EXPECT_EQ(grid->sprite(), current);
    EXPECT_EQ(grid->blocks.size(), static_cast<size_t>(current->width())) << "the same picture is rebuilt";
    grid->levelsSource = [] { return nullptr; };
    grid->SetSpriteToApplicationLevel(3);
    EXPECT_EQ(grid->sprite(), current);
}

TEST_F(GridTest, BuildsTheSavedLevelBeforeTheFirstFrame) {
    TextureToTemplateGrid::LevelList levels;
    for (int i = 0; i < 4; ++i)
        levels.push_back(picture(i + 1, 2));
    grid->levelsSource = [&] { return &levels; };
    EXPECT_TRUE(grid->blocks.empty());
    engine.runFrame();
    EXPECT_EQ(grid->sprite(), levels[1]) << "unset, the saved level is a new player's 1";
    // Picture 1 is 2 x 2, so 4 blocks; the index counts from zero, and a level of 1 means the
    // second picture.
    EXPECT_EQ(count->runtimeValue, 4);

    SceneObject& other = engine.createObject("Grid 2");
    auto& second = other.addComponent<TextureToTemplateGrid>();
    second.setBlockTemplate(blockTemplate);
    second.levelsSource = [&] { return &levels; };
    // Set before the frame that builds the grid, because the saved level is read then. Level 2
    // picks the 3 x 2 picture, which gives the 6 blocks.
    second.savedLevelSource = [] { return 2; };
    engine.runFrame();
    EXPECT_EQ(second.sprite(), levels[2]);
    EXPECT_EQ(second.blocks.size(), 6u);
}

TEST_F(GridTest, LevelListSkipsPicturesThatCannotBeUsed) {
    const auto dir = engine.dataDirectory();
    writePng("a.png", 3, 2, {255, 0, 0, 255});
    writePng("big.png", TextureToTemplateGrid::MaxPictureSide + 1, 1, {255, 0, 0, 255});
    writePng("b.png", 4, 4, {0, 0, 255, 128});
    std::ofstream(dir / "broken.png") << "not a picture at all";
    // The usable entries are the first and the last, so the loader has to carry on past each bad
    // one, including the bare number, and keep the order of the rest.
    std::ofstream(dir / "levels.json")
        << R"({"levels": ["a.png", "missing.png", "broken.png", "big.png", "../a.png", "/absolute/level.png", 7, "b.png"]})";
    platform::LogCapture log;
    auto levels = LevelPictureList::load(dir / "levels.json");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->name(), "a");
    EXPECT_EQ(levels[1]->name(), "b");
    // Half-transparent blue comes back unchanged: the colour is not multiplied by the alpha on
    // loading.
    EXPECT_EQ(levels[1]->getPixel32(0, 0), (Color32{0, 0, 255, 128}));
    for (const char* skipped :
         {"missing.png", "broken.png", "big.png", "../a.png", "/absolute/level.png", "7"})
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, skipped)) << skipped;

    std::ofstream(dir / "bad.json") << "{ levels: ";
    // Malformed JSON and a missing file both give an empty list rather than an exception, and the
    // builder treats an empty list as a reason to keep its current picture.
    EXPECT_TRUE(LevelPictureList::load(dir / "bad.json").empty());
    EXPECT_TRUE(LevelPictureList::load(dir / "absent.json").empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "bad.json"));
}

TEST(LevelPictures, ShippedLevelsAreUsablePictures) {
    platform::EngineOptions o;
    platform::Engine engine(o);
    platform::LogCapture log;
    const auto list = std::filesystem::path(CORVEL_SOURCE_DIR) / "assets" / "levels" / "levels.json";
    auto levels = LevelPictureList::load(list);
    EXPECT_GE(levels.size(), 12u);
    EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "skipping"));
    int withTransparency = 0, before = 0;
    for (auto& level : levels) {
        EXPECT_GE(std::min(level->width(), level->height()), 16) << level->name();
        EXPECT_LE(std::max(level->width(), level->height()), 48) << level->name();
        int opaque = 0, clear = 0;
        // Counts with the builder's own rule, where an alpha of 1 or more makes a block, so opaque
        // is the number of blocks the level would have.
        for (Color32 p : level->pixels())
            (p.a == 0 ? clear : opaque)++;
        EXPECT_GT(opaque, 50) << level->name();
        EXPECT_GE(opaque, before) << level->name() << ": the levels come with fewer blocks first";
        before = opaque;
        withTransparency += clear > 0 ? 1 : 0;
    }
    EXPECT_GE(withTransparency, 6);
}

TEST(SetRendererColor, KeepsOtherOverridesAndOneSetServesManyRenderers) {
    platform::EngineOptions o;
    platform::Engine engine(o);
    SceneObject& a = engine.createObject("a");
    auto& ra = a.addComponent<platform::SpriteRenderer>();
    platform::PropertyBlock before;
    before.setColor("_Tint", {0, 0, 1, 1});
    before.setFloat("_Glow", 3);
    ra.setPropertyBlock(before);
    // Added after the overrides are set, since creation is the moment at which the component reads
    // them and adds its colour.
    auto& ca = a.addComponent<SetRendererColor>(&ra, Color(0.2f, 0.4f, 0.6f, 1));
    // At creation: the renderer's overrides kept, "_Color" from the field.
    EXPECT_EQ(ra.baseColor(), Color(0.2f, 0.4f, 0.6f, 1));
    platform::PropertyBlock now;
    ra.getPropertyBlock(now);
    EXPECT_EQ(now.getColor("_Tint"), Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(now.getFloat("_Glow"), 3);

    SceneObject& b = engine.createObject("b");
    auto& rb = b.addComponent<platform::SpriteRenderer>();
    auto& cb = b.addComponent<SetRendererColor>(&rb);
    auto shared = std::make_shared<platform::PropertyBlock>();
    ca.Init(shared, {1, 0, 0, 1});
    // This writes green into the same set that red was applied from. The first renderer stays red
    // because it holds its own copy, which is what lets one set serve a whole build.
    cb.Init(shared, {0, 1, 0, 0.5f});
    EXPECT_EQ(ra.baseColor(), Color(1, 0, 0, 1)) << "applying copied the values";
    EXPECT_EQ(rb.baseColor(), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(cb.color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(ca.propertyBlock(), shared.get());

    // The capture has to start before the component is added, because the warning is logged during
    // addComponent.
    platform::LogCapture log;
    SceneObject& c = engine.createObject("unwired");
    c.addComponent<SetRendererColor>();
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no renderer wired on unwired"));
}

TEST(LevelPictures, ABuiltLevelLooksLikeItsPicture) {
    platform::EngineOptions o;
    o.openScreen = platform::openDisplay;
    o.screenWidth = 180;
    o.screenHeight = 320;
    platform::Engine engine(o);
    engine.addSystem<platform::RenderSystem>(engine);
    SceneObject& cam = engine.createObject("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    auto& camera = cam.addComponent<platform::Camera>();
    // The view is 64 units high on 320 pixels, hence 5 pixels per unit, and 180 / 5 = 36 units
    // wide.
    camera.orthographicSize = 32; // 5 pixels per unit
    camera.backgroundColor = Color(0, 0, 0, 1);
    const auto& block = engine.templates().add("Block", [](SceneObject& root) {
        auto& r = root.addComponent<platform::SpriteRenderer>();
        root.addComponent<SetRendererColor>(&r);
    });
    auto& grid = engine.createObject("Grid").addComponent<TextureToTemplateGrid>();
    grid.setBlockTemplate(&block);
    auto heart = Texture::load(std::filesystem::path(CORVEL_SOURCE_DIR) / "assets" / "levels" / "heart.png");
    ASSERT_TRUE(heart);
    grid.setSprite(heart);
    grid.Convert();
    engine.requestRender();
    engine.runFrame();
    platform::Display& d = *engine.service<platform::Display>();
    int checked = 0;
    for (int y = 0; y < heart->height(); ++y)
        for (int x = 0; x < heart->width(); ++x) {
            // The centre of the cell of pixel (x, y), whose block sits at (x - W/2, y - H/2).
            platform::Vector3 s = camera.worldToScreenPoint(
                {static_cast<float>(x) - static_cast<float>(heart->width()) / 2.0f,
                 static_cast<float>(y) - static_cast<float>(heart->height()) / 2.0f, 0});
            // The projected y grows upwards while readPixel counts rows from the top. World (0, 0)
            // projects to (90, 160), which is row 320 - 1 - 160 = 159.
            Color32 shown = d.readPixel(static_cast<int>(s.x), d.height() - 1 - static_cast<int>(s.y));
            Color32 want = heart->getPixel32(x, y);
            // A clear pixel has no block, so the camera's opaque black background shows there,
            // whatever colour the picture stores under the zero alpha.
            if (want.a == 0) want = {0, 0, 0, 255};
            ASSERT_EQ(shown, want) << x << "," << y;
            ++checked;
        }
    EXPECT_EQ(checked, heart->width() * heart->height());
}
