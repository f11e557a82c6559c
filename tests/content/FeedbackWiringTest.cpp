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
#include "gameplay/PointText.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "shared/GameConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Starts the main scene and checks that an action on one object shows up as feedback on others.
// Each test builds its own MainField, which runs the game until the scene is interactive, then
// finds its objects by name through the engine. One test damages a block and reads the label and
// the level bar; another measures label colours against the gradients they may be drawn over. The
// last two read back the background's pixels after a start of play, and the panel and time scale
// after a key press.
struct MainField {
    corvel::test::GameRun run;
    // Members are initialised in the order declared, so run has to stay above this reference into
    // it.
    Engine& engine = *run.engine;
    MainField() {
        // Fatal assertions cannot be used in a constructor, so a scene that never becomes
        // interactive is recorded as a failure and the test body still runs.
        EXPECT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
    }
    // Press and release each get a frame of their own, so the game sees the key go down and come
    // up, and a second call counts as a new press.
    void key(int code) {
        engine.queueKey({code, true});
        engine.runFrame();
        engine.queueKey({code, false});
        engine.runFrame();
    }
    // Objects already being destroyed can still be in the scene's list; leaving them out keeps a
    // label on its way out from hiding a new one in the count.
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
    // Entries can be empty or inactive, and trigger blocks are passed over, so the block taken is
    // the first solid one in play.
    for (auto& ref : grid->blocks)
        if (ref && ref->activeInHierarchy() && !ref->getComponent<Game::BlockDamageableEvent>()->isTrigger) {
            block = ref.get();
            break;
        }
    ASSERT_NE(block, nullptr);
    // The count and the position are read before the hit, and the block is not touched after it,
    // since a broken block may be gone.
    const int before = s.labels();
    const Vector3 at = block->transform().position();
    // No frame runs between this call and the checks, so the label and the punch must come from
    // the damage event itself, not from a later update.
    block->getComponent<Game::Damageable>()->Damage(1);
    ASSERT_EQ(s.labels(), before + 1);
    SceneObject* label = nullptr;
    // The search does not stop at the first match: with several labels, the last in the scene's
    // list is the one checked.
    for (const auto& object : s.engine.activeScene().objects())
        if (object->name() == "PointLabel" && !object->isDestroying()) label = object.get();
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->transform().position().x, at.x, 1e-3f) << "spawned at the broken block";
    EXPECT_NEAR(label->transform().position().y, at.y, 1e-3f);
    EXPECT_EQ(label->getComponentInChildren<TextMesh>()->text(), "+1");
    ASSERT_TRUE(bar->sequence);
    EXPECT_TRUE(bar->sequence->isPlaying()) << "the level bar punches";
    // The Ref turns false once its object is destroyed, where the plain pointer would dangle after
    // the frames below.
    const Ref<SceneObject> gone = label;
    for (int i = 0; i < 120; ++i)
        s.engine.runFrame();
    EXPECT_FALSE(gone) << "a label goes on its own";
}

namespace {
// The relative luminance of a colour's sRGB channels, and the contrast of two colours, as the
// web's accessibility guidelines define them (1:1 to 21:1).
float luminance(Color c) {
    // Undoes the sRGB encoding of a channel from 0 to 1: a channel of 0.5 becomes about 0.214. The
    // weights below add up to 1, so white has luminance 1.
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float contrast(Color a, Color b) {
    // Sorting the two makes the order of the arguments irrelevant. White on black gives 1.05 /
    // 0.05 = 21, and two equal colours give 1.
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
} // namespace

// A break's label reads on whatever backdrop is drawn behind it: each value's colour stands at
// least 3:1 against every colour of the background's own gradient, of each configured one and
// of the ground, sampled finely (a mix of two keys can be darker or lighter than both).
TEST(FeedbackWiring, EachPointValueHasItsOwnColourReadableOnEveryBackdrop) {
    MainField s;
    std::vector<std::pair<std::string, Gradient>> backdrops = {
        {"the first level's background",
         s.engine.find("Background")->getComponent<Game::GradientTexture>()->gradient()},
        {"the ground", s.engine.find("Ground")->getComponent<Game::GradientTexture>()->gradient()}};
    // Two backdrops are already listed, so the first name gets 2 - 1 = 1 and the configured
    // gradients count from 1.
    for (const Gradient& g : s.run.data->config->game.gradients)
        backdrops.emplace_back("configured gradient " + std::to_string(backdrops.size() - 1), g);
    ASSERT_GE(backdrops.size(), 8u);

    SceneObject& label = s.engine.instantiate(*s.engine.templates().find("PointLabel"));
    const auto* text = label.getComponentInChildren<Game::PointText>();
    ASSERT_NE(text, nullptr);
    ASSERT_GE(text->valueColors.size(), 5u) << "a colour for each value the blocks are worth";
    // Index i holds the colour for i + 1 points. Each colour is compared only with those before
    // it, which covers every pair once.
    for (std::size_t i = 0; i < text->valueColors.size(); ++i) {
        const int points = static_cast<int>(i) + 1;
        const Color colour = text->ColorFor(points);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(text->valueColors[j], colour) << points << " and " << j + 1 << " points look alike";
        // The 201 samples are 0.005 apart and include both ends of the gradient.
        for (const auto& [name, gradient] : backdrops)
            for (int k = 0; k <= 200; ++k) {
                const float t = static_cast<float>(k) / 200;
                const float ratio = contrast(colour, gradient.evaluate(t));
                EXPECT_GE(ratio, 3.0f) << "+" << points << " on " << name << " at " << t;
                // Leaves only this gradient's sampling: one failure for a colour and backdrop is
                // enough, and the next backdrop is still tried.
                if (ratio < 3.0f) break;
            }
    }
    EXPECT_EQ(text->ColorFor(99), text->valueColors.back()) << "big values share the last colour";
}

TEST(FeedbackWiring, AStartOfPlayPaintsTheBackgroundWithAConfiguredGradient) {
    MainField s;
    auto* background = s.engine.find("Background")->getComponent<Game::GradientTexture>();
    // The reference is kept across Play(), so the repaint has to land in this same texture to be
    // seen below.
    const Texture& picture = *background->texture();
    const int top = picture.height() - 1;
    const Color32 first = picture.getPixel32(0, top);
    // A row's place in the gradient is row / height, so the top row lies just short of 1: at a
    // height of 256 it would be 255 / 256. Both sides pass through the same rounding to Color32,
    // which makes exact equality fair.
    EXPECT_EQ(first,
              Color32::fromColor(background->gradient().evaluate(float(top) / float(picture.height()))))
        << "the first level keeps the background's own gradient";
    const auto& gradients = s.run.data->config->game.gradients;
    ASSERT_GE(gradients.size(), 6u);
    Game::GameState::instance()->Play();
    // Which gradient the game picks is left open, so a match with one of them in the top row is
    // enough.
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
    // Time stands still here, so closing the panel also shows that key handling does not depend on
    // the time scale.
    s.key(content::ColorTuningKey);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(s.engine.time().timeScale, 1.0f);
}
