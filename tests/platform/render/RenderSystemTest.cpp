// Headless drawing: quads land at the right pixels (y up), in the right order and colour,
// and a run of quads sharing a texture is one draw call.
#include "platform/render/RenderSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace platform;

namespace {
constexpr Color32 Background{51, 102, 153, 255};
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};

std::string str(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A 100 x 200 headless screen showing 10 x 20 world units: 10 pixels per unit, the world
// origin at the screen's centre.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() : engine(options()) {
        system = &engine.addSystem<RenderSystem>(engine);
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag(Camera::MainCameraTag);
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = Background.toColor();
    }
    static EngineOptions options() {
        EngineOptions o;
        o.openScreen = openDisplay;
        o.screenWidth = 100;
        o.screenHeight = 200;
        return o;
    }
    SpriteRenderer& quad(Vector3 at, Vector2 size, Color32 color, int order = 0) {
        SceneObject& o = engine.createObject("quad");
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>(size, color.toColor());
        r.sortingOrder = order;
        return r;
    }
    void draw() {
        engine.requestRender();
        engine.runFrame();
    }
    // World point to the display pixel under it (the display's rows run top-down).
    Color32 at(float wx, float wy) {
        Vector3 s = camera->worldToScreenPoint({wx, wy, 0});
        return engine.service<platform::Display>()->readPixel(
            static_cast<int>(s.x), engine.service<platform::Display>()->height() - 1 - static_cast<int>(s.y));
    }

    Engine engine;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};
} // namespace

TEST_F(RenderTest, QuadsLandWhereTheirWorldPositionsAreWithYUp) {
    quad({-3, 5, 0}, {2, 2}, Red);
    quad({3, -5, 0}, {2, 4}, Blue);
    draw();
    Display& d = *engine.service<platform::Display>();
    // Red covers world x -4..-2, y 4..6: display columns 10..29, rows 40..59 (upper half).
    EXPECT_EQ(d.readPixel(20, 50), Red) << str(d.readPixel(20, 50));
    EXPECT_EQ(d.readPixel(11, 41), Red);
    EXPECT_EQ(d.readPixel(28, 58), Red);
    EXPECT_EQ(d.readPixel(8, 50), Background) << "left of the red quad";
    EXPECT_EQ(d.readPixel(20, 62), Background) << "below the red quad";
    // Blue covers world x 2..4, y -7..-3: columns 70..89, rows 130..169 (lower half).
    EXPECT_EQ(d.readPixel(80, 150), Blue);
    EXPECT_EQ(d.readPixel(80, 131), Blue);
    EXPECT_EQ(d.readPixel(80, 168), Blue);
    EXPECT_EQ(d.readPixel(80, 172), Background);
    EXPECT_EQ(d.readPixel(50, 100), Background) << "the centre is empty";
    EXPECT_EQ(system->lastFrame().renderers, 2);
}

TEST_F(RenderTest, OrderThenDepthThenEnableOrderDecideWhatIsOnTop) {
    quad({-3, 0, 0}, {2, 2}, Red, 1);
    quad({-3, 0, 0}, {2, 2}, Green, 0); // enabled later but a lower order: underneath
    quad({3, 0, 5}, {2, 2}, Red);
    quad({3, 0, 1}, {2, 2}, Green); // nearer the camera: on top
    SpriteRenderer& under = quad({0, 6, 0}, {2, 2}, Red);
    quad({0, 6, 0}, {2, 2}, Blue); // same order and depth: the later one on top
    draw();
    EXPECT_EQ(at(-3, 0), Red);
    EXPECT_EQ(at(3, 0), Green);
    EXPECT_EQ(at(0, 6), Blue);

    const int registered = system->rendererCount();
    under.sceneObject().setActive(false);
    under.setEnabled(false);
    under.sceneObject().setActive(true);
    draw();
    EXPECT_EQ(system->rendererCount(), registered - 1);
    under.setEnabled(true);
    draw();
    EXPECT_EQ(at(0, 6), Red) << "enabled again, it is now the later one";
    EXPECT_EQ(system->rendererCount(), registered);
}

TEST_F(RenderTest, ColourComesFromTheOverrideElseTheMaterialTimesTheTint) {
    auto material = std::make_shared<Material>("blocks", Color(0, 0, 1, 1));
    SpriteRenderer& plain = quad({-3, 0, 0}, {2, 2}, {255, 255, 255, 255});
    plain.sharedMaterial = material;
    SpriteRenderer& overridden = quad({3, 0, 0}, {2, 2}, {255, 255, 255, 255});
    overridden.sharedMaterial = material;
    PropertyBlock block;
    block.setColor(Renderer::ColorProperty, {1, 0, 0, 1});
    overridden.setPropertyBlock(block);
    block.setColor(Renderer::ColorProperty, {0, 1, 0, 1}); // applying copied the values
    SpriteRenderer& tinted = quad({0, 6, 0}, {2, 2}, {255, 0, 255, 255});
    tinted.setPropertyBlock(block);
    draw();
    EXPECT_EQ(at(-3, 0), Blue);
    EXPECT_EQ(at(3, 0), Red);
    EXPECT_EQ(at(0, 6), (Color32{0, 0, 0, 255})) << "green override times a magenta tint";

    PropertyBlock read;
    overridden.getPropertyBlock(read);
    EXPECT_EQ(read.getColor(Renderer::ColorProperty), Color(1, 0, 0, 1));
    overridden.clearPropertyBlock();
    draw();
    EXPECT_EQ(at(3, 0), Blue) << "without an override the material's colour returns";
}

// A quad already drawn shows a new colour on the next frame, whichever of its sources changed.
TEST_F(RenderTest, AColourChangedAfterAFrameShowsOnTheNext) {
    // Gives r the "_Color" override c alone.
    static constexpr auto paint = [](Renderer& r, Color c) {
        PropertyBlock only;
        only.setColor(Renderer::ColorProperty, c);
        r.setPropertyBlock(only);
    };
    auto material = std::make_shared<Material>("blocks", Color(0, 0, 1, 1));
    SpriteRenderer* quads[2] = {&quad({-3, 0, 0}, {2, 2}, {255, 255, 255, 255}),
                                &quad({3, 0, 0}, {2, 2}, {255, 255, 255, 255})};
    for (SpriteRenderer* q : quads)
        q->sharedMaterial = material;
    SpriteRenderer& plain = *quads[0];
    SpriteRenderer& block = *quads[1];
    paint(block, {1, 0, 0, 1});
    draw();
    ASSERT_EQ(at(-3, 0), Blue);
    ASSERT_EQ(at(3, 0), Red);

    struct Case {
        const char* what;
        void (*change)(Material&, SpriteRenderer& plain, SpriteRenderer& block);
        Color32 plainAfter, blockAfter;
    };
    const Case cases[] = {
        {"the material's colour",
         [](Material& m, SpriteRenderer&, SpriteRenderer&) {
             m.color = {0, 1, 0, 1};
         },
         Green, Red},
        {"the tint over an override",
         [](Material&, SpriteRenderer&, SpriteRenderer& b) {
             b.setColor({0, 0, 0, 1});
         },
         Green, Color32{0, 0, 0, 255}},
        {"the tint back to white",
         [](Material&, SpriteRenderer&, SpriteRenderer& b) { b.setColor(Color::white()); }, Green, Red},
        {"the override",
         [](Material&, SpriteRenderer&, SpriteRenderer& b) {
             paint(b, {0, 0, 1, 1});
         },
         Green, Blue},
        {"the tint over the material",
         [](Material&, SpriteRenderer& p, SpriteRenderer&) {
             p.setColor({1, 0, 0, 1});
         },
         Color32{0, 0, 0, 255}, Blue},
    };
    for (const Case& c : cases) {
        c.change(*material, plain, block);
        draw();
        EXPECT_EQ(at(-3, 0), c.plainAfter) << c.what << ": " << str(at(-3, 0));
        EXPECT_EQ(at(3, 0), c.blockAfter) << c.what << ": " << str(at(3, 0));
    }
}

TEST_F(RenderTest, ARendererGivesBackTheOverridesItWasGivenWhateverTheyHold) {
    struct Case {
        const char* what;
        bool colour;
        bool number;
    };
    auto material = std::make_shared<Material>("blocks", Color(0, 0, 1, 1));
    SpriteRenderer& r = quad({0, 0, 0}, {2, 2}, {255, 255, 255, 255});
    r.sharedMaterial = material;
    for (Case c : {Case{"colour and number", true, true}, Case{"colour alone", true, false},
                   Case{"number alone", false, true}, Case{"nothing", false, false},
                   Case{"colour and number again", true, true}}) {
        PropertyBlock given;
        if (c.colour) given.setColor(Renderer::ColorProperty, {1, 0, 0, 1});
        if (c.number) given.setFloat("_Glow", 0.5f);
        r.setPropertyBlock(given);
        PropertyBlock read;
        read.setFloat("_Stale", 1); // replaced, not added to
        r.getPropertyBlock(read);
        EXPECT_EQ(read.size(), given.size()) << c.what;
        EXPECT_EQ(read.hasColor(Renderer::ColorProperty), c.colour) << c.what;
        EXPECT_EQ(read.getColor(Renderer::ColorProperty), given.getColor(Renderer::ColorProperty)) << c.what;
        EXPECT_EQ(read.hasFloat("_Glow"), c.number) << c.what;
        EXPECT_EQ(read.getFloat("_Glow"), given.getFloat("_Glow")) << c.what;
        EXPECT_EQ(r.hasPropertyBlock(), c.colour || c.number) << c.what;
        EXPECT_EQ(r.baseColor(), c.colour ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1)) << c.what;
    }
}

// A sprite's own picture and tint and its overrides beyond "_Color" are kept together, apart
// from the blocks that have none of them: each comes and goes without taking the others along.
TEST_F(RenderTest, ASpritesPictureAndItsOverridesComeAndGoApart) {
    static constexpr auto overrides = [](Color colour) {
        PropertyBlock block;
        block.setColor(Renderer::ColorProperty, colour);
        block.setFloat("_Glow", 2);
        return block;
    };
    using Picture = std::shared_ptr<Texture>;
    struct Step {
        const char* what;
        void (*apply)(SpriteRenderer&, const Picture&);
        bool textured;
        size_t overrideCount;
        Color32 drawn;
    };
    const Step steps[] = {
        {"a picture and overrides",
         [](SpriteRenderer& s, const Picture& p) {
             s.setTexture(p);
             s.setPropertyBlock(overrides({1, 0, 0, 1}));
         },
         true, 2, Red},
        {"the overrides cleared", [](SpriteRenderer& s, const Picture&) { s.clearPropertyBlock(); }, true, 0,
         Color32{255, 255, 0, 255}},
        {"overrides again, the picture dropped",
         [](SpriteRenderer& s, const Picture&) {
             s.setPropertyBlock(overrides({0, 1, 0, 1}));
             s.setTexture(nullptr);
         },
         false, 2, Green},
        {"the picture back, then the overrides cleared and the picture dropped",
         [](SpriteRenderer& s, const Picture& p) {
             s.setTexture(p);
             s.clearPropertyBlock();
             s.setTexture(nullptr);
         },
         false, 0, Color32{255, 255, 255, 255}},
        {"a tint, then a picture and overrides come and go",
         [](SpriteRenderer& s, const Picture& p) {
             s.setColor({0, 0, 1, 1});
             s.setTexture(p);
             s.setPropertyBlock(overrides({1, 1, 1, 1}));
             s.setTexture(nullptr);
             s.clearPropertyBlock();
         },
         false, 0, Blue},
    };
    const Picture yellow = std::make_shared<Texture>(1, 1, Color32{255, 255, 0, 255});
    SpriteRenderer& r = quad({0, 0, 0}, {2, 2}, {255, 255, 255, 255});
    for (const Step& step : steps) {
        step.apply(r, yellow);
        draw();
        EXPECT_EQ(r.texture() != nullptr, step.textured) << step.what;
        PropertyBlock read;
        r.getPropertyBlock(read);
        EXPECT_EQ(read.size(), step.overrideCount) << step.what;
        EXPECT_EQ(read.getFloat("_Glow"), step.overrideCount ? 2 : 0) << step.what;
        EXPECT_EQ(at(0, 0), step.drawn) << step.what << ": " << str(at(0, 0));
    }
}

// "_Color" comes back as it was given, bit for bit, whether or not 8 bits can hold it (a
// pixel's colour they hold; most others they do not), and draws as its 8 bits.
TEST_F(RenderTest, AColourOverrideComesBackBitForBit) {
    const auto sameBits = [](Color a, Color b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto picture = std::make_shared<Texture>(1, 1, Color32{255, 255, 255, 255});
    SpriteRenderer& r = quad({0, 0, 0}, {2, 2}, {255, 255, 255, 255});
    const Color cases[] = {
        Color32{200, 100, 50, 255}.toColor(), // a pixel's colour
        {0.3f, 0.1f, 0.7f, 1},                // between the 8-bit steps
        {-0.0f, 1, 0, 1},                     // a negative zero
        {1, 0, 0, 1},
        {0.5f, 0.25f, 0.125f, 1},
    };
    for (bool textured : {false, true}) {
        r.setTexture(textured ? picture : nullptr);
        for (const Color c : cases) {
            PropertyBlock given;
            given.setColor(Renderer::ColorProperty, c);
            r.setPropertyBlock(given);
            PropertyBlock read;
            r.getPropertyBlock(read);
            const std::string what = std::to_string(c.r) + (textured ? " textured" : "");
            EXPECT_TRUE(sameBits(read.getColor(Renderer::ColorProperty), c)) << what;
            EXPECT_TRUE(sameBits(r.baseColor(), c)) << what;
            draw();
            EXPECT_EQ(at(0, 0), Color32::fromColor(c)) << what;
            EXPECT_EQ(r.texture() != nullptr, textured) << what;
        }
    }
}

TEST_F(RenderTest, QuadsSharingATextureAreOneDrawCall) {
    for (int i = 0; i < 200; ++i)
        quad({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 10, 0}, {1, 1}, Red);
    draw();
    EXPECT_EQ(system->lastFrame().renderers, 200);
    EXPECT_EQ(system->lastFrame().drawCalls, 1);

    // Interleaving another texture splits the run; sorting decides the runs.
    auto picture = std::make_shared<Texture>(1, 1, Color32{255, 255, 255, 255});
    quad({0, 0, 0}, {1, 1}, Green, 5).setTexture(picture);
    quad({0, 0, 0}, {1, 1}, Green, 6);
    draw();
    EXPECT_EQ(system->lastFrame().drawCalls, 3);

    // A picture without pixels draws nothing and costs no call.
    quad({0, 0, 0}, {1, 1}, Blue, 7).setTexture(std::make_shared<Texture>(0, 0));
    draw();
    EXPECT_EQ(system->lastFrame().drawCalls, 3);
    EXPECT_EQ(at(0, 0), Green);
}

TEST_F(RenderTest, TexturedQuadKeepsThePictureUpright) {
    // 2 x 2 picture, row 0 at the bottom: red, green below; blue, white above.
    auto picture = std::make_shared<Texture>(2, 2);
    picture->setPixel32(0, 0, Red);
    picture->setPixel32(1, 0, Green);
    picture->setPixel32(0, 1, Blue);
    picture->setPixel32(1, 1, {255, 255, 255, 255});
    const Color32 White{255, 255, 255, 255};
    quad({0, 0, 0}, {4, 4}, White).setTexture(picture);
    SpriteRenderer& turned = quad({0, 6, 0}, {4, 4}, White);
    turned.setTexture(picture);
    turned.transform().setRotation(180);
    SpriteRenderer& mirrored = quad({0, -6, 0}, {4, 4}, White);
    mirrored.setTexture(picture);
    mirrored.transform().setLocalScale({-1, 1, 1});
    draw();
    EXPECT_EQ(at(-1, -1), Red);
    EXPECT_EQ(at(1, -1), Green);
    EXPECT_EQ(at(-1, 1), Blue);
    EXPECT_EQ(at(1, 1), White);
    EXPECT_EQ(at(1, 7), Red) << "half turn";
    EXPECT_EQ(at(-1, 5), White);
    EXPECT_EQ(at(1, -7), Red) << "mirrored";
    EXPECT_EQ(at(-1, -5), White);

    picture->setPixel32(0, 0, Blue);
    picture->apply();
    draw();
    EXPECT_EQ(at(-1, -1), Blue) << "changed pixels are uploaded again";
    EXPECT_EQ(picture->lastUploadRows(), 1) << "only the row written";
    EXPECT_EQ(at(-1, 1), Blue) << "the other row stays as it was";

    picture->setPixel32(1, 1, Red);
    draw();
    EXPECT_EQ(at(1, 1), White) << "written but not applied: not uploaded";
    picture->setPixel32(1, 0, Green); // the value it had: nothing to send
    picture->apply();
    draw();
    EXPECT_EQ(at(1, 1), Red) << "applied later";
    EXPECT_EQ(picture->lastUploadRows(), 1);
}

TEST_F(RenderTest, OnlyLiveVisibleRenderersAreDrawn) {
    SpriteRenderer& disabled = quad({-3, 0, 0}, {2, 2}, Red);
    disabled.setEnabled(false);
    SpriteRenderer& inactive = quad({3, 0, 0}, {2, 2}, Red);
    inactive.sceneObject().setActive(false);
    SpriteRenderer& destroyed = quad({0, 6, 0}, {2, 2}, Red);
    SpriteRenderer& culled = quad({0, -6, 0}, {2, 2}, Red);
    culled.sceneObject().setLayer(5);
    camera->cullingMask = ~(1u << 5);
    engine.destroy(destroyed.sceneObject()); // removed at the end of the frame, gone from it at once
    draw();
    for (Vector2 p : {Vector2{-3, 0}, Vector2{3, 0}, Vector2{0, 6}, Vector2{0, -6}})
        EXPECT_EQ(at(p.x, p.y), Background) << p.x << "," << p.y;
    EXPECT_EQ(system->rendererCount(), 1) << "only the culled one is still registered";

    disabled.setEnabled(true);
    inactive.sceneObject().setActive(true);
    draw();
    EXPECT_EQ(at(-3, 0), Red);
    EXPECT_EQ(at(3, 0), Red);
}

TEST_F(RenderTest, CroppedViewportLeavesBarsAndScreenshotMatches) {
    camera->rect = {0.25f, 0, 0.5f, 1}; // 50 x 200 pixels in the middle
    quad({0, 0, 0}, {2, 2}, Red);
    std::filesystem::path shot = engine.dataDirectory() / "frame.png";
    engine.requestScreenshot(shot);
    engine.runFrame();
    Display& d = *engine.service<platform::Display>();
    EXPECT_EQ(d.readPixel(10, 100), (Color32{0, 0, 0, 255})) << "left bar";
    EXPECT_EQ(d.readPixel(90, 100), (Color32{0, 0, 0, 255})) << "right bar";
    EXPECT_EQ(d.readPixel(30, 20), Background);
    EXPECT_EQ(d.readPixel(50, 100), Red);

    auto saved = Texture::load(shot);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), 100);
    EXPECT_EQ(saved->getPixel32(50, 100), Red);
    EXPECT_EQ(saved->getPixel32(30, 180), Background) << "the saved picture keeps y up (row 0 at the bottom)";
    EXPECT_EQ(saved->getPixel32(5, 5).r, 0);
}

TEST(PropertyBlock, ManyOverridesOfBothKindsAndCopies) {
    PropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    for (int i = 0; i < 5; ++i)
        block.setColor("_C" + std::to_string(i), {static_cast<float>(i) / 10.0f, 0, 0, 1});
    block.setColor("_C1", {1, 1, 1, 1}); // replaces, does not add
    block.setFloat("_Glow", 2.5f);
    PropertyBlock copy = block;
    block.clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.hasColor("_C0"));
    EXPECT_EQ(copy.getColor("_C1"), Color(1, 1, 1, 1));
    EXPECT_EQ(copy.getColor("_C4"), Color(0.4f, 0, 0, 1));
    EXPECT_EQ(copy.getColor("_Missing"), Color::clear());
    EXPECT_FLOAT_EQ(copy.getFloat("_Glow"), 2.5f);
    EXPECT_FALSE(copy.hasFloat("_C1")) << "colours and floats are separate";
}

// A headless run draws almost never: the renderers of destroyed objects must leave the list
// all the same, or a long run's memory grows with every block broken.
// A grid rebuilt in one frame: the old one is destroyed (removed at the end of the frame) as
// the new one is made. The list makes room with the old renderers instead of holding both.
TEST_F(RenderTest, AGridReplacedInOneFrameIsNotHeldTwice) {
    constexpr int Count = 1000;
    const auto build = [&](Color32 colour) {
        std::vector<SceneObject*> grid;
        for (int i = 0; i < Count; ++i)
            grid.push_back(&quad({static_cast<float>(i % 10) - 4.5f, 0, 0}, {1, 1}, colour).sceneObject());
        return grid;
    };
    std::vector<SceneObject*> old = build(Red);
    draw();
    ASSERT_EQ(system->lastFrame().renderers, Count);

    for (SceneObject* o : old)
        engine.destroy(*o);
    build(Blue);
    EXPECT_LT(system->rendererSlots(), 2u * Count) << "the old grid made room for the new one";
    draw(); // the old grid's removal at the end of this frame finds it already gone
    EXPECT_EQ(at(0.5f, 0), Blue);
    EXPECT_EQ(system->lastFrame().renderers, Count);
    EXPECT_EQ(system->rendererCount(), Count);
    draw();
    EXPECT_EQ(system->lastFrame().renderers, Count);
    EXPECT_EQ(at(-4, 0), Blue);
}

TEST_F(RenderTest, TheRendererListStaysBoundedWithoutDrawing) {
    std::vector<SceneObject*> live;
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = 0; i < 25; ++i)
            live.push_back(&quad({0, 0, 0}, {1, 1}, Red).sceneObject());
        while (live.size() > 50) {
            engine.destroy(*live.front());
            live.erase(live.begin());
        }
        engine.runFrame();
        EXPECT_LE(system->rendererSlots(), 2 * live.size() + 25) << "frame " << frame;
    }
    EXPECT_EQ(system->rendererCount(), 50);
}

TEST(TextMesh, DrawsItsTextCentredAndRendersItOnlyWhenItChanges) {
    EngineOptions o;
    o.openScreen = openDisplay;
    o.screenWidth = 100;
    o.screenHeight = 200;
    o.assetsDirectory = CORVEL_SOURCE_DIR "/assets";
    Engine engine(o);
    engine.addSystem<RenderSystem>(engine);
    SceneObject& cam = engine.createObject("Main Camera");
    cam.setTag(Camera::MainCameraTag);
    cam.transform().setPosition({0, 0, -10});
    Camera& camera = cam.addComponent<Camera>();
    camera.orthographicSize = 10;
    camera.backgroundColor = Background.toColor();
    SceneObject& label = engine.createObject("Label");
    label.transform().setPosition({2, 3, 0});
    auto& text = label.addComponent<TextMesh>("\u25a0"); // a filled square: ink at its centre
    text.characterSize = 4;
    text.color = Red.toColor();
    auto pixelAt = [&](float wx, float wy) {
        const Vector3 s = camera.worldToScreenPoint({wx, wy, 0});
        return engine.service<platform::Display>()->readPixel(static_cast<int>(s.x),
                                                              199 - static_cast<int>(s.y));
    };
    engine.requestRender();
    engine.runFrame();
    ASSERT_TRUE(text.picture());
    EXPECT_EQ(pixelAt(2, 3), Red) << "centred on its object";
    EXPECT_EQ(pixelAt(-3, -5), Background);
    const std::shared_ptr<Texture> first = text.picture(); // held: a new one cannot reuse its address
    label.transform().setLocalScale({2, 2, 1});
    engine.requestRender();
    engine.runFrame();
    EXPECT_EQ(text.picture(), first) << "a scaled label is stretched, not rendered again";
    text.setText("+1");
    engine.requestRender();
    engine.runFrame();
    EXPECT_NE(text.picture(), first);
}

// Opaque solid quads go to the display as plain fills, the rest as blended geometry: the
// picture keeps the drawing order across the two, and orders changed between frames count.
TEST_F(RenderTest, FillsAndBlendedQuadsKeepTheOrderAcrossFrames) {
    SpriteRenderer& under = quad({0, 0, 0}, {4, 4}, Red, 0);
    quad({0, 0, 0}, {2, 2}, {0, 0, 255, 128}, 1); // translucent over the red
    SpriteRenderer& over = quad({3, 0, 0}, {2, 2}, Green, 2);
    SpriteRenderer& moved = quad({3, 0, 0}, {2, 2}, Blue, 1);
    draw();
    const Color32 mixed = at(0, 0);
    EXPECT_NEAR(mixed.r, 127, 2) << str(mixed);
    EXPECT_NEAR(mixed.b, 128, 2) << str(mixed);
    EXPECT_EQ(at(-1.5f, 1.5f), Red);
    EXPECT_EQ(at(3, 0), Green);

    moved.sortingOrder = 3; // the field changed after it was sorted
    under.sortingOrder = 2;
    draw();
    EXPECT_EQ(at(3, 0), Blue);
    EXPECT_EQ(at(0, 0), Red) << "the red fill now covers the translucent quad";

    moved.sortingOrder = over.sortingOrder;
    moved.transform().setPosition({3, 0, 1}); // further away: behind the green one
    draw();
    EXPECT_EQ(at(3, 0), Green);
}

// A change of order between frames shows through every camera, the first of them one that
// shows nothing at all.
TEST_F(RenderTest, EveryCameraDrawsTheFramesOrder) {
    auto addCamera = [&](Rect rect, float depth) -> Camera& {
        SceneObject& o = engine.createObject("Camera");
        o.transform().setPosition({0, 0, -10});
        Camera& c = o.addComponent<Camera>();
        c.orthographicSize = 10;
        c.rect = rect;
        c.depth = depth;
        return c;
    };
    camera->rect = {0, 0, 0.5f, 1};
    addCamera({0.5f, 0, 0.5f, 1}, 1);
    addCamera({0, 0, 0, 0}, -1);
    SpriteRenderer& red = quad({0, 0, 0}, {40, 40}, Red, 0);
    quad({0, 0, 0}, {40, 40}, Green, 1);
    Display& d = *engine.service<platform::Display>();
    draw();
    EXPECT_EQ(d.readPixel(25, 100), Green);
    EXPECT_EQ(d.readPixel(75, 100), Green);

    red.sortingOrder = 2;
    draw();
    EXPECT_EQ(d.readPixel(25, 100), Red);
    EXPECT_EQ(d.readPixel(75, 100), Red);
    EXPECT_EQ(system->lastFrame().cameras, 2);
    EXPECT_EQ(system->lastFrame().renderers, 4);
    EXPECT_EQ(system->lastFrame().drawCalls, 4) << "a fill per camera and quad, none from the dropped pass";
}

// A few renderers out of place move into it; a list turned upside down is sorted whole.
TEST_F(RenderTest, AListFarOutOfOrderIsSortedWhole) {
    std::vector<SpriteRenderer*> stack;
    for (int k = 0; k < 64; ++k)
        stack.push_back(&quad({0, 0, 0}, {2, 2}, {static_cast<uint8_t>(4 * k), 0, 0, 255}, k));
    draw();
    EXPECT_EQ(at(0, 0), (Color32{252, 0, 0, 255}));

    for (int k = 0; k < 64; ++k)
        stack[static_cast<size_t>(k)]->sortingOrder = 63 - k;
    draw();
    EXPECT_EQ(at(0, 0), (Color32{0, 0, 0, 255})) << "the first one is on top now";

    stack[10]->sortingOrder = 100;
    draw();
    EXPECT_EQ(at(0, 0), (Color32{40, 0, 0, 255}));
    stack[10]->setEnabled(false); // found in the list at the place it was moved to
    draw();
    EXPECT_EQ(at(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(system->rendererCount(), 63);
}
