// The feedback as the main scene wires it: a break spawns its label at the broken block and
// punches the level bar through one listener, a start of play repaints the background with
// a configured gradient, and the debug key opens the colour-tuning panel with time stopped.
#include "tests/support/GameRun.h"

#include "content/FeedbackContent.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/Damageable.h"
#include "gameplay/FeedbackTransform.h"
#include "gameplay/GameState.h"
#include "gameplay/GradientTexture.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "shared/GameConfig.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The order of the members matters: engine is bound to *run.engine, so run has to be declared, and
// so constructed, first. The constructor uses EXPECT because ASSERT cannot return from a
// constructor; a test goes on even if the scene never became interactive.
struct MainField {
    corvel::test::GameRun run;
    Engine& engine = *run.engine;
    MainField() {
        EXPECT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
    }
    // Press and release each get a frame of their own, so the game sees the key down before it
    // goes up. Two frames have passed on return, and the next call counts as a new press.
    void key(int code) {
        engine.queueKey({code, true});
        engine.runFrame();
        engine.queueKey({code, false});
        engine.runFrame();
    }
    // An object marked for destruction can still be in the scene's list, so those are left out of
    // the count.
    int labels() const {
        int n = 0;
        for (const auto& object : engine.activeScene().objects())
            n += object->name() == "PointLabel" && !object->isDestroying() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(FeedbackWiring, ABreakRaisesItsLabelAtTheBlockAndPunchesTheBar) {
    MainField s;
    auto* grid = s.engine.find("Level Grid")->getComponent<Game::TextureToTemplateGrid>();
    auto* bar = s.engine.find("ExperienceBar")->getComponent<Game::FeedbackTransform>();
    ASSERT_NE(bar, nullptr);
    SceneObject* block = nullptr;
    // Entries can be empty, so the reference is tested before it is used. Inactive blocks and
    // those whose event is a trigger are passed over.
    for (auto& ref : grid->blocks)
        if (ref && ref->activeInHierarchy() && !ref->getComponent<Game::BlockDamageableEvent>()->isTrigger) {
            block = ref.get();
            break;
        }
    ASSERT_NE(block, nullptr);
    const int before = s.labels();
    const Vector3 at = block->transform().position();
    // No frame runs between this call and the checks on the label and the bar, so both reactions
    // must happen inside Damage itself. The count and the position are taken beforehand because
    // the break may take the block away.
    block->getComponent<Game::Damageable>()->Damage(1);
    ASSERT_EQ(s.labels(), before + 1);
    SceneObject* label = nullptr;
    for (const auto& object : s.engine.activeScene().objects())
        if (object->name() == "PointLabel" && !object->isDestroying()) label = object.get();
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->transform().position().x, at.x, 1e-3f) << "spawned at the broken block";
    EXPECT_NEAR(label->transform().position().y, at.y, 1e-3f);
    EXPECT_EQ(label->getComponentInChildren<TextMesh>()->text(), "+1");
    ASSERT_TRUE(bar->sequence);
    EXPECT_TRUE(bar->sequence->isPlaying()) << "the level bar punches";
    // A Ref turns false once its object is destroyed, where the plain pointer would dangle.
    const Ref<SceneObject> gone = label;
    for (int i = 0; i < 120; ++i)
        s.engine.runFrame();
    EXPECT_FALSE(gone) << "a label goes on its own";
}

TEST(FeedbackWiring, AStartOfPlayPaintsTheBackgroundWithAConfiguredGradient) {
    MainField s;
    auto* background = s.engine.find("Background")->getComponent<Game::GradientTexture>();
    // The reference is kept across Play() below, so the repaint is seen only if it goes into this
    // same texture.
    const Texture& picture = *background->texture();
    // The gradient is sampled at row / height, so the top row falls just short of 1: in a picture
    // 256 high it would be 255 / 256, about 0.996. The checks must use the same formula to match
    // the pixel.
    const int top = picture.height() - 1;
    const Color32 first = picture.getPixel32(0, top);
    EXPECT_EQ(first,
              Color32::fromColor(background->gradient().evaluate(float(top) / float(picture.height()))))
        << "the first level keeps the background's own gradient";
    const auto& gradients = s.run.data->config->game.gradients;
    ASSERT_GE(gradients.size(), 6u);
    Game::GameState::instance->Play();
    // Whichever gradient was chosen, one match is enough.
    bool configured = false;
    for (const Gradient& g : gradients)
        configured |= picture.getPixel32(0, top) ==
                      Color32::fromColor(g.evaluate(float(top) / float(picture.height())));
    EXPECT_TRUE(configured);
}

TEST(FeedbackWiring, TheDebugKeyOpensTheTuningPanelWithTimeStopped) {
    MainField s;
    SceneObject* panel = s.engine.find("Color Tuning");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    s.key(content::ColorTuningKey);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(s.engine.time().timeScale, 0.0f);
    // The same key closes the panel, which also shows that keys are still handled while the time
    // scale is 0.
    s.key(content::ColorTuningKey);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(s.engine.time().timeScale, 1.0f);
}
