// The play field's colours and feedback: gradient painting, the random background per level,
// the ratio colour, the win burst, the camera kick, the scale punch, the floating labels and
// the colour-tuning panel. Cosmetic draws never touch the game's random stream.
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/CameraScreenShake.h"
#include "gameplay/ColorChanger.h"
#include "gameplay/Damageable.h"
#include "gameplay/EmitOnWin.h"
#include "gameplay/FeedbackTransform.h"
#include "gameplay/GamePause.h"
#include "gameplay/GameState.h"
#include "gameplay/GradientTexture.h"
#include "gameplay/PointText.h"
#include "gameplay/RandomGradient.h"
#include "gameplay/RatioGraphColor.h"
#include "platform/StandardSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "shared/GameConfig.h"
#include "shared/IntVariableRatio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace Game;

namespace {

// Runs the feedback components frame by frame in a real Engine and checks the pixels, colours,
// fields of view and scales they leave behind. The Feedback fixture holds the engine, its game
// state and a copy of the random generator taken before any object exists; comparing the two later
// shows whether a cosmetic effect drew from the game's stream. Helpers create a component, fill in
// its fields and leave the first frame to start it, or use a BuildScope where the wiring must be
// complete before it wakes. Tuning extends the fixture with a wired colour panel.
const Gradient BlackToWhite({{Color::black(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}});

struct Feedback : ::testing::Test {
    Engine engine{options()};
    GameState* state = nullptr;
    // Has to be declared after engine: members are initialised in declaration order, and this one
    // copies the engine's generator.
    const std::mt19937 gameRandom = engine.random(); // as the game's stream stood before

    static EngineOptions options() {
        EngineOptions o;
        // A fixed seed gives the engine's random stream the same start in every run.
        o.seed = 7;
        return o;
    }
    Feedback() {
        addStandardSystems(engine);
        state = &engine.createObject("Game State").addComponent<GameState>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
    // A camera with a kick towards a field of view of 40 over `duration` seconds.
    struct Kick {
        // References and not copies, so a structured binding such as auto [camera, kick] still
        // acts on the engine's own components.
        Camera& camera;
        CameraScreenShake& kick;
    };
    Kick cameraKick(float duration) {
        SceneObject& cameraObject = engine.createObject("Main Camera");
        auto& camera = cameraObject.addComponent<Camera>();
        auto& kick = cameraObject.addComponent<CameraScreenShake>();
        kick.m_camera = &camera;
        kick.m_targetFov = 40;
        kick.m_duration = duration;
        // The kick's fields are all set by now, so its first frame already sees them.
        frames(1);
        return {camera, kick};
    }
    // A column picture, fully transparent where `holes` says.
    GradientTexture& painter(int height, std::vector<int> holes = {}) {
        // One pixel wide, so a row stands for one position in the gradient. The value 9 is none of
        // the shades BlackToWhite gives the rows tested here, which makes an unpainted pixel easy
        // to tell.
        auto picture = std::make_shared<Texture>(1, height, Color32{9, 9, 9, 255});
        for (int y : holes)
            picture->setPixel32(0, y, {9, 9, 9, 0});
        auto& p = engine.createObject("Painted").addComponent<GradientTexture>();
        // No frame has run when this returns: the caller can still replace the gradient, and needs
        // frames(1) before the picture is painted.
        p.m_texture = picture;
        p.m_gradient = BlackToWhite;
        return p;
    }
    // Equality of two std::mt19937 objects compares their whole state, so a single extra draw is
    // enough to show.
    bool gameStreamUntouched() { return engine.random() == gameRandom; }
};

} // namespace

TEST_F(Feedback, AGradientPaintsBottomToTopAndSkipsTransparentPixels) {
    GradientTexture& p = painter(4, {2});
    frames(1); // painted with its own gradient before its first frame
    const Texture& t = *p.texture();
    // Row y takes the gradient at y / height, so four rows give 0, 0.25, 0.5 and 0.75, and the top
    // row never reaches 1. The -1 marks the transparent row 2.
    const float expected[] = {0, 0.25f, -1, 0.75f};
    for (int y = 0; y < 4; ++y) {
        if (expected[y] < 0) {
            EXPECT_EQ(t.getPixel32(0, y), (Color32{9, 9, 9, 0})) << "a transparent pixel stays untouched";
            continue;
        }
        // Half of one 8-bit step, the most that rounding to a stored byte can move a channel.
        EXPECT_NEAR(t.getPixel(0, y).r, expected[y], 0.5f / 255) << "row " << y;
        EXPECT_EQ(t.getPixel32(0, y).a, 255);
    }
    EXPECT_EQ(painter(4).texture()->getPixel32(0, 1), (Color32{9, 9, 9, 255}))
        << "unpainted before its first frame";

    // A gradient that clears the lower half: those pixels are skipped by every later painting.
    const Gradient clearing({{Color::white(), 0}}, {{0, 0}, {0, 0.3f}, {1, 0.31f}});
    // Rows 0 and 1 lie at 0 and 0.25, below the alpha key at 0.3, and get alpha 0; row 3 at 0.75
    // stays opaque. The alpha is written into the picture, and later paintings skip transparent
    // pixels, so this clearing cannot be undone by painting again.
    p.ApplyGradient(clearing);
    EXPECT_EQ(t.getPixel32(0, 1).a, 0);
    EXPECT_EQ(t.getPixel32(0, 3), (Color32{255, 255, 255, 255}));
    p.ApplyGradient();
    EXPECT_EQ(t.getPixel32(0, 0).a, 0);
    EXPECT_EQ(t.getPixel32(0, 1).a, 0);
    EXPECT_NEAR(t.getPixel(0, 3).r, 0.75f, 0.5f / 255) << "painted with its own gradient again";
    EXPECT_EQ(p.gradient().colorKeys().size(), 2u) << "another gradient does not replace its own";

    // Neither a picture nor a first frame: the call has to return without touching anything.
    GradientTexture& empty = engine.createObject("No picture").addComponent<GradientTexture>();
    empty.ApplyGradient(); // nothing to paint, nothing happens
}

TEST_F(Feedback, EachStartOfPlayDrawsABackgroundFromTheConfiguration) {
    GradientTexture& background = painter(4);
    auto config = std::make_shared<GameConfig>();
    auto& random = background.sceneObject().addComponent<RandomGradient>();
    random.m_gradientTexture = &background;
    random.m_gameConfig = config;
    frames(1);
    const Color32 own = background.texture()->getPixel32(0, 3);

    state->Play();
    EXPECT_EQ(background.texture()->getPixel32(0, 3), own) << "an empty list changes nothing";

    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // A gradient with a single colour key has that colour at every position, so one pixel tells
    // which of the two was drawn.
    config->game.gradients = {Gradient({{red, 0}}, {}), Gradient({{blue, 0}}, {})};
    int reds = 0, blues = 0;
    // Every Play() counts as a start, even when play is already on. About 20 of each colour are
    // expected from 40 draws; the limit of 5 leaves wide room for chance, and the sum shows that
    // no start left another colour behind.
    for (int i = 0; i < 40; ++i) {
        state->Play();
        const Color top = background.texture()->getPixel(0, 3);
        reds += top == red ? 1 : 0;
        blues += top == blue ? 1 : 0;
    }
    EXPECT_EQ(reds + blues, 40);
    EXPECT_GT(reds, 5);
    EXPECT_GT(blues, 5);
    EXPECT_TRUE(gameStreamUntouched());

    // The frame after destroy() lets the removal take effect. Black is in neither earlier
    // gradient, so a listener still at work would be seen at once.
    engine.destroy(random);
    frames(1);
    config->game.gradients = {Gradient({{Color::black(), 0}}, {})};
    state->Play();
    EXPECT_NE(background.texture()->getPixel(0, 3), Color::black()) << "no longer listening once destroyed";
}

TEST_F(Feedback, TheRatioColourSwitchesAtTheThreshold) {
    auto top = std::make_shared<IntVariable>(0), bottom = std::make_shared<IntVariable>(100);
    SceneObject& object = engine.createObject("Fill");
    auto& image = object.addComponent<Image>();
    auto& colour = object.addComponent<RatioGraphColor>();
    colour.m_graph = &image;
    colour.m_ratio = std::make_shared<IntVariableRatio>(top, bottom);
    colour.m_ratioValue = 0.5f;
    colour.m_inferiorToValue = {1, 0, 0, 1};
    colour.m_superiorToValue = {0, 1, 0, 1};
    frames(1);
    EXPECT_EQ(image.color(), colour.m_inferiorToValue) << "coloured before the first change";
    // A ratio equal to the threshold already counts as superior: 50 / 100 is 0.5. NaN from 0 / 0
    // does too, and since every ordered comparison with NaN is false, the code has to ask whether
    // the ratio is below the threshold and take superior otherwise. Asking for at or above would
    // turn that row around.
    const struct {
        int top, bottom;
        bool superior;
    } rows[] = {{49, 100, false}, {50, 100, true}, {100, 100, true}, {0, 0, true} /* NaN */, {1, 0, true}};
    for (const auto& r : rows) {
        // The bottom value is written first and Set() on the top one follows, so the colour is
        // worked out from the new pair. The other way round, the row 0 / 0 would be judged as 0 /
        // 100 and come out inferior.
        bottom->runtimeValue = r.bottom;
        top->Set(r.top);
        EXPECT_EQ(image.color(), r.superior ? colour.m_superiorToValue : colour.m_inferiorToValue)
            << r.top << " / " << r.bottom;
    }
}

TEST_F(Feedback, AWinEmitsItsBurstFromTheCosmeticStream) {
    ParticleEmitter* fx = nullptr;
    {
        Engine::BuildScope build(engine); // set up before it wakes, as the scene is built
        SceneObject& object = engine.createObject("Burst");
        fx = &object.addComponent<ParticleEmitter>();
        // With no burst at waking, the count is 0 before the win, and the 200 particles after it
        // are the win's alone.
        fx->playOnAwake = false;
        fx->randomStream = ParticleEmitter::RandomStream::Cosmetic;
        fx->startColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
        object.addComponent<EmitOnWin>().m_winFX = fx;
    }
    frames(1);
    EXPECT_EQ(fx->particleCount(), 0);
    state->Win();
    EXPECT_EQ(fx->particleCount(), 200);
    EXPECT_TRUE(gameStreamUntouched());
}

TEST_F(Feedback, AKickOrAPunchCalledWhileItRunsIsIgnored) {
    auto [camera, kick] = cameraKick(0.2f);

    kick.ScreenZoom();
    // Holding the finished or running tween here keeps its memory in use, so a later tween cannot
    // get the same address and the pointer comparisons below stay meaningful.
    const std::shared_ptr<Tween> first = kick.m_sequence;
    // Frames last 1/60 s, so six make 0.1 s. The way in from 60 to 40 takes the full 0.2 s and the
    // way back as long again.
    frames(6); // 0.1 s of the 0.2 s in
    const float midway = camera.fieldOfView;
    EXPECT_LT(midway, 60.0f);
    EXPECT_GT(midway, 40.0f);
    kick.ScreenZoom();
    EXPECT_EQ(kick.m_sequence, first) << "ignored going in";
    float narrowest = midway;
    // These are frames 7 to 18: the view is narrowest at frame 12, after 0.2 s, and is halfway
    // back when the loop ends. A kick is tried in every one of them.
    for (int i = 0; i < 12; ++i) {
        engine.runFrame();
        narrowest = std::min(narrowest, camera.fieldOfView);
        kick.ScreenZoom(); // also ignored on the way back
    }
    EXPECT_EQ(kick.m_sequence, first);
    EXPECT_NEAR(narrowest, 40.0f, 1e-3f);
    // This makes 30 frames or 0.5 s in all, past the end at 0.4 s.
    frames(12);
    EXPECT_EQ(camera.fieldOfView, 60.0f) << "back where it started";
    // A finished tween stays active until the next kick replaces it. Being active therefore does
    // not mean still running, and a guard that asked for it would block every kick after the
    // first.
    EXPECT_TRUE(first->isActive()) << "kept after its end";
    kick.ScreenZoom();
    EXPECT_NE(kick.m_sequence, first) << "a kick after the last one ended plays";
    EXPECT_FALSE(first->isActive()) << "the finished one is let go";

    auto& punch = engine.createObject("Bar").addComponent<FeedbackTransform>();
    punch.m_punchScale = {{0.5f, 0.5f, 0}, 0.2f, 4, 0.5f};
    punch.PunchScale();
    const std::shared_ptr<Tween> running = punch.sequence;
    // The punch is still running after three frames, so the next call must leave the same tween in
    // place. The 20 frames after that bring it to its end, with the scale exactly back at one.
    frames(3);
    punch.PunchScale();
    EXPECT_EQ(punch.sequence, running);
    frames(20);
    EXPECT_EQ(punch.transform().localScale(), Vector3::one());
    punch.PunchScale();
    EXPECT_NE(punch.sequence, running);
}

TEST_F(Feedback, AKickAuthoredWithNoDurationEndsAndLetsTheNextOnePlay) {
    // With no duration the tween still has to be created and still has to end. If it never counted
    // as finished, the rule that ignores a kick during a running one would block all later kicks.
    auto [camera, kick] = cameraKick(0);
    for (int i = 0; i < 3; ++i) {
        kick.ScreenZoom();
        const std::shared_ptr<Tween> played = kick.m_sequence;
        ASSERT_TRUE(played);
        frames(3);
        EXPECT_EQ(camera.fieldOfView, 60.0f) << "kick " << i << " is back where it started";
        EXPECT_FALSE(played->isPlaying()) << "kick " << i;
        // A second kick in the same round, called once the first has ended. The three frames after
        // it let it end as well, so the next round starts from rest.
        kick.ScreenZoom();
        EXPECT_NE(kick.m_sequence, played) << "kick " << i << " lets the next one play";
        frames(3);
    }
}

TEST_F(Feedback, AFloatingLabelSpreadsTiltsTakesAColourAndGoes) {
    SceneObject& root = engine.createObject("Label");
    root.transform().setPosition({10, 20, 0});
    // A Ref turns false when its object is destroyed, so the labels can still be asked about after
    // they are gone, where plain pointers would dangle.
    std::vector<Ref<SceneObject>> labels;
    for (int i = 0; i < 30; ++i) {
        SceneObject& child = root.createChild("Text");
        auto& text = child.addComponent<TextMesh>("+1");
        // Starts fully transparent, so the alpha of 1 checked below must have been set by the
        // label itself.
        text.color = Color::clear();
        auto& label = child.addComponent<PointText>();
        label.DestroyTime = 0.5f;
        label.transformIntensity = {2, 1};
        labels.emplace_back(&child);
    }
    frames(1);
    for (auto& ref : labels) {
        const Transform& t = ref->transform();
        // transformIntensity is the largest offset to either side: up to 2 in x around 0, and up
        // to 1 in y around a height of 2. The values are local, so the root's own place at (10,
        // 20) plays no part.
        EXPECT_LE(std::abs(t.localPosition().x), 2.0f);
        EXPECT_LE(std::abs(t.localPosition().y - 2), 1.0f);
        EXPECT_EQ(t.localPosition().z, -5.0f);
        EXPECT_LE(std::abs(t.localRotation()), 50.0f);
        const Color c = ref->getComponent<TextMesh>()->color;
        EXPECT_EQ(c.a, 1.0f);
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_LE(channel, 254.0f / 255.0f);
            EXPECT_EQ(std::round(channel * 255), channel * 255) << "a whole 0..254 over 255";
        }
    }
    EXPECT_NE(labels[0]->transform().localPosition(), labels[1]->transform().localPosition());
    EXPECT_TRUE(gameStreamUntouched());
    // 40 frames are about 0.67 s, beyond the DestroyTime of 0.5 s.
    frames(40); // past 0.5 s
    for (auto& ref : labels)
        EXPECT_FALSE(ref) << "destroyed after DestroyTime";
    EXPECT_TRUE(root.activeInHierarchy()) << "only its own object goes";
}

namespace {
// A block whose damage goes to its break reaction, as the block template wires it.
struct Breakable {
    Damageable* damageable = nullptr;
    BlockDamageableEvent* reaction = nullptr;
};
Breakable breakableBlock(Engine& engine) {
    // Keeps both components from waking until the function returns, so the reaction already has
    // its m_damageable when it does.
    Engine::BuildScope build(engine);
    SceneObject& block = engine.createObject("Block");
    Breakable b;
    b.damageable = &block.addComponent<Damageable>();
    b.damageable->useAction = true;
    b.reaction = &block.addComponent<BlockDamageableEvent>();
    b.reaction->m_damageable = b.damageable;
    return b;
}
} // namespace

TEST_F(Feedback, EveryBreakIsHeardOnceWithItsPoints) {
    std::vector<std::pair<const BlockDamageableEvent*, int>> heard;
    // Subscribed before any block exists: the event belongs to the engine and not to a single
    // block, so one listener hears the blocks made later too.
    Subscription listener = BlockDamageableEvent::onBreakOptimized(engine).subscribe(
        [&](BlockDamageableEvent& block, int points) { heard.emplace_back(&block, points); });
    auto [damageable, reaction] = breakableBlock(engine);
    frames(1);
    // The points are the damage cut down to a whole number: 2.7 gives 2, not 3. The hit after it
    // finds the block already broken and raises nothing.
    damageable->Damage(2.7f);
    damageable->Damage(1);
    ASSERT_EQ(heard.size(), 1u) << "a second hit is no break";
    EXPECT_EQ(heard[0].first, reaction);
    EXPECT_EQ(heard[0].second, 2);
}

TEST_F(Feedback, ABreakAndTheGameStateBelongToTheirOwnEngine) {
    int heardHere = 0, heardThere = 0;
    Subscription here = BlockDamageableEvent::onBreakOptimized(engine).subscribe(
        [&](BlockDamageableEvent&, int) { ++heardHere; });
    auto [damageable, reaction] = breakableBlock(engine);
    frames(1);
    Engine other{options()}; // the current engine from here on
    Subscription there = BlockDamageableEvent::onBreakOptimized(other).subscribe(
        [&](BlockDamageableEvent&, int) { ++heardThere; });
    // Damage is dealt while the other engine is the current one, so the break has to find its
    // event through the block's own engine. Going through the current engine would raise it for
    // heardThere.
    damageable->Damage(1);
    EXPECT_EQ(heardHere, 1);
    EXPECT_EQ(heardThere, 0) << "another engine hears nothing of this one's blocks";
    // of() looks in the engine it is given, instance() in the current one, and that now has no
    // game state.
    EXPECT_EQ(GameState::of(engine), state);
    EXPECT_EQ(GameState::instance(), nullptr) << "the current engine has no game state";
}

namespace {
// The panel over a background of 3 keys, a ground of 2 and a walls material.
struct Tuning : Feedback {
    // The order of these members matters: the panel has to exist before the changer and the
    // picker's child object are made from it.
    GradientTexture& background = painter(4);
    GradientTexture& ground = painter(2);
    std::shared_ptr<Material> walls = std::make_shared<Material>("Walls", Color{0.2f, 0.3f, 0.4f, 1});
    SceneObject& panel = engine.createObject("Color Tuning");
    ColorChanger& changer = panel.addComponent<ColorChanger>();
    ColorPicker& picker = panel.createChild("Picker").addComponent<ColorPicker>();
    LogCapture log;

    Tuning() {
        // Replaces the painter's two-key gradient before the first frame paints it. Key 1, the
        // grey at 0.5, is the one the link test changes.
        background.m_gradient = Gradient(
            {{Color::black(), 0}, {{0.5f, 0.5f, 0.5f, 1}, 0.5f}, {Color::white(), 1}}, {{1, 0}, {0.5f, 1}});
        changer.picker = &picker;
        changer.background = &background;
        changer.ground = &ground;
        changer.walls = walls;
        // Hidden before the first frame, so a picker seen later was shown by a link.
        picker.setVisible(false);
        frames(1);
    }
};
} // namespace

TEST_F(Tuning, EachLinkShowsOrHidesThePickerAndAWrongKeyLinksNothing) {
    changer.LinkWalls();
    EXPECT_TRUE(picker.visible());
    EXPECT_EQ(picker.color(), walls->color) << "the picker starts from the material's colour";
    // Linking the same target again only hides the picker; the link itself stays. The colour
    // raised next therefore still reaches the walls, with one listener and not two.
    changer.LinkWalls();
    EXPECT_FALSE(picker.visible()) << "the second link hides it again";
    picker.onColorChanged.raise({1, 0, 0, 1});
    EXPECT_EQ(walls->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(picker.onColorChanged.listenerCount(), 1) << "one link at a time";

    // The background has keys 0 to 2, so 3 is just past the end and -1 just before the start. The
    // old link is dropped before the index is checked: the listener count falls to 0 although
    // nothing new is linked.
    for (int index : {3, -1}) {
        changer.LinkBackgroundIndex(index);
        EXPECT_EQ(picker.onColorChanged.listenerCount(), 0) << index;
        EXPECT_FALSE(picker.visible()) << "left as it was: " << index;
    }
    changer.LinkGroundIndex(2);
    EXPECT_TRUE(
        log.contains(LogLevel::Warning, "ColorChanger - the ground gradient has no colour key 2 (it has 2)"));

    changer.LinkBackgroundIndex(1);
    EXPECT_TRUE(picker.visible());
    EXPECT_EQ(picker.color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Raised by hand in place of a user's choice in the picker. Only the colour of key 1 may
    // change; its position and the alpha keys have to survive the rebuilt gradient.
    picker.onColorChanged.raise({0, 0, 1, 1});
    EXPECT_EQ(background.gradient().colorKeys()[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(background.gradient().alphaKeys().size(), 2u) << "alpha keys unchanged";
    // Row 2 of 4 lies at 0.5, exactly on the changed key. The alpha there is 0.75, halfway between
    // the keys 1 and 0.5, so the expected pixel comes from evaluate() and is not plain blue.
    EXPECT_EQ(background.texture()->getPixel32(0, 2),
              Color32::fromColor(background.gradient().evaluate(0.5f)))
        << "repainted with the changed key";
    EXPECT_EQ(walls->color, (Color{1, 0, 0, 1})) << "the walls were unlinked";

    // Closes the session: the picker is hidden and its last listener removed, so later picker
    // changes reach neither the walls nor a gradient.
    changer.Apply();
    EXPECT_FALSE(picker.visible());
    EXPECT_EQ(picker.onColorChanged.listenerCount(), 0);
}

TEST_F(Tuning, GameTimeStandsStillWhileThePanelIsOpen) {
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "enabled from the start";
    changer.setEnabled(false);
    EXPECT_EQ(engine.time().timeScale, 1.0f);

    // With the scene's pause, closing the panel leaves a popup's hold in place.
    auto& pause = engine.createObject("Pause").addComponent<GamePause>();
    changer.setEnabled(true);
    // The hold is taken while the panel is open and outlasts it. Time runs again only when both
    // are gone, so closing the panel must not simply set the scale back to 1.
    pause.Hold(&pause);
    changer.setEnabled(false);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // Released with the same pointer that took the hold. The panel is already closed, so this was
    // the last reason for time to stand still.
    pause.Release(&pause);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}
