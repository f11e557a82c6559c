/*
 * Checks small display components apart from the game: a level bar, a number text, a hide toggle
 * and a text resizer. Each test builds its own engine, wires the component's fields by hand,
 * changes an input (a shared integer, a click, an aspect ratio) and reads the texts, slider value,
 * active state or font size that follow. Texts answer within the call that changes the variable,
 * whereas the bar's slider is animated and needs frames.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "shared/IntVariable.h"
#include "shared/IntVariableRatio.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/framework/HideUI.h"
#include "ui/framework/TextInt.h"
#include "ui/framework/TextResizer.h"
#include "ui/mainscene/LevelBar.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Holds a level bar and the three variables it reads. The engine is declared first because members
// are initialised in that order and both systems are added to it.
class LevelBarTest : public ::testing::Test {
protected:
    Engine engine{corvel::test::quietEngine()};
    TweenSystem& tweens = engine.addSystem<TweenSystem>(engine);
    UISystem& ui = engine.addSystem<UISystem>(engine);
    std::shared_ptr<Game::IntVariable> level = std::make_shared<Game::IntVariable>(1);
    std::shared_ptr<Game::IntVariable> score = std::make_shared<Game::IntVariable>(0);
    // With a threshold of 10 the ratio is a tenth of the score, so a score of 4 stands for 0.4 on
    // the bar.
    std::shared_ptr<Game::IntVariable> threshold = std::make_shared<Game::IntVariable>(10);
    Game::LevelBar* bar = nullptr;
    Text* current = nullptr;
    Text* next = nullptr;
    Slider* slider = nullptr;

    void SetUp() override {
        Engine::BuildScope build(engine);
        SceneObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& object = canvas.createChild("LevelBar");
        bar = &object.addComponent<Game::LevelBar>();
        bar->m_level = level;
        bar->m_score = score;
        bar->m_sliderRatio = std::make_shared<Game::IntVariableRatio>(score, threshold);
        bar->m_currentLevel = current = &object.createChild("Current").addComponent<Text>("1");
        bar->m_nextLevel = next = &object.createChild("Next").addComponent<Text>("2");
        bar->m_experienceBar = slider = &object.createChild("Bar").addComponent<Slider>();
        // A value the bar has to replace: left at a default of zero, the slider could pass the
        // check for an empty start without the bar doing anything.
        slider->setValue(0.7f);
    }
    // Counts unscaled time because one test sets timeScale to 0, where a loop on scaled time would
    // never end. It may run over by part of a frame.
    void runSeconds(float seconds) {
        const double until = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime < until)
            engine.runFrame();
    }
};

TEST_F(LevelBarTest, ShowsTheLevelAndTheNextOne) {
    level->Set(7);
    EXPECT_EQ(current->text(), "7");
    EXPECT_EQ(next->text(), "8");
}

TEST_F(LevelBarTest, BarFollowsTheScoreRatioOnUnscaledTime) {
    engine.runFrame();
    EXPECT_EQ(slider->value(), 0) << "the bar starts empty";
    engine.time().timeScale = 0; // a paused game still shows its progress
    score->Set(4);
    // At 0.1 s the slider is still on its way to 4 / 10 = 0.4, and at 0.25 s it has arrived.
    runSeconds(0.1f);
    EXPECT_GT(slider->value(), 0);
    EXPECT_LT(slider->value(), 0.4f);
    runSeconds(0.15f);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
}

TEST_F(LevelBarTest, AChangeDuringTheAnimationIsShownOnlyWithTheNextOne) {
    engine.runFrame();
    score->Set(5);
    runSeconds(0.05f);
    score->Set(10); // a win: the bar would fill ...
    score->Set(0);  // ... and the threshold is taken off at once, both ignored
    // The running animation keeps the target it began with, 5 / 10 = 0.5, although the score is 0
    // by now.
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The animation has ended, so this change starts a new one, to 2 / 10 = 0.2.
    score->Set(2);
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST_F(LevelBarTest, AMissingThresholdLeavesTheBarEmptyRatherThanBroken) {
    engine.runFrame();
    threshold->Set(0);
    score->Set(0); // 0 / 0
    runSeconds(0.3f);
    // Would fail on a NaN too, since NaN compares equal to nothing.
    EXPECT_EQ(slider->value(), 0);
}

TEST(TextIntTest, ShowsEveryChangeFromTheFirstFrameOn) {
    Engine engine{corvel::test::quietEngine()};
    auto value = std::make_shared<Game::IntVariable>(3);
    SceneObject& object = engine.createObject("Coins");
    Text& text = object.addComponent<Text>("authored");
    auto& shown = object.addComponent<Game::UI::TextInt>();
    shown.m_intVariable = value;
    shown.m_text = &text;
    int updates = 0;
    shown.m_onUpdate.add([&] { ++updates; });
    engine.runFrame();
    // The variable holds 3 already, yet the text waits for a change.
    EXPECT_EQ(text.text(), "authored") << "no update before the first change";
    value->Set(-42);
    EXPECT_EQ(text.text(), "-42");
    value->Add(50);
    EXPECT_EQ(text.text(), "8");
    EXPECT_EQ(updates, 2);
}

TEST(HideUITest, TheFirstClickLeavesTheInterfaceShownAndTheSecondHidesIt) {
    Engine engine{corvel::test::quietEngine()};
    LogCapture log;
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& target = canvas.createChild("Interface");
    auto& button = canvas.createChild("Button").addComponent<Button>();
    auto& hide = canvas.addComponent<Game::HideUI>();
    hide.m_button = &button;
    hide.m_ui = &target;
    engine.runFrame();
    button.onClick.raise();
    // The logged flag is the active state the target gets: true on the first click leaves it on,
    // false on the second switches it off.
    EXPECT_TRUE(target.activeSelf());
    EXPECT_TRUE(log.contains("HideUI - hidden: true"));
    button.onClick.raise();
    EXPECT_FALSE(target.activeSelf());
    EXPECT_TRUE(log.contains("HideUI - hidden: false"));
}

TEST(TextResizerTest, NarrowScreensGetTheSmallSize) {
    Engine engine{corvel::test::quietEngine()};
    Text& a = engine.createObject("A").addComponent<Text>();
    Text& b = engine.createObject("B").addComponent<Text>();
    Game::TextResizer resizer{{&a, &b}, 60, 40};
    // The limit is 1.5 and belongs to the large size: 1.49 gives 40, 1.5 gives 60. Both texts must
    // follow.
    for (auto [aspect, size] : {std::pair{9.0f / 16.0f, 40}, {1.49f, 40}, {1.5f, 60}, {16.0f / 9.0f, 60}}) {
        resizer.Resize(aspect);
        EXPECT_EQ(a.fontSize(), size) << aspect;
        EXPECT_EQ(b.fontSize(), size) << aspect;
    }
    platform::EngineOptions wideOptions = corvel::test::quietEngine();
    wideOptions.screenWidth = 1920;
    wideOptions.screenHeight = 1080;
    Engine wide{wideOptions}; // now the current engine
    resizer.Resize();         // against the texts' engine's 1080 x 1920 screen
    // The loop left the size at 60, so the 40 comes from this call: 1080 / 1920 is 0.56, under the
    // limit, while the wide engine's 1.78 would have kept 60.
    EXPECT_EQ(a.fontSize(), 40);
}

} // namespace
