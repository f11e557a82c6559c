/*
 * Drives a single button through pointer events, direct calls and enable switches, then reads back
 * its scale, the clicks its listeners counted and the clicks the sound component counted. SetUp
 * wires the button, its disabled image and the sounds before each test body. Listeners and sounds
 * answer within the call, while animations and hold repeats move on only as frames are run, so the
 * frame counts between two checks are part of what is tested.
 */
#include "tests/ui/framework/UIFrameworkSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/framework/UISounds.h"

using namespace corvel::test;
using Game::UI::PushButton;
using Game::UI::UISounds;

namespace {
class PushButtonTest : public UIFrameworkTest {
protected:
    PushButton* button = nullptr;
    platform::Image* disabledLook = nullptr;
    UISounds* sounds = nullptr;
    // Raised by the listener added in SetUp. It counts calls of that listener, not presses, so it
    // stands still once ResetOnClick has dropped the listener.
    int clicks = 0;

    void SetUp() override {
        UIFrameworkTest::SetUp();
        // The scope stays open until SetUp returns, so the disabled image is assigned and the
        // listener added while the objects are still being built.
        platform::Engine::BuildScope build(engine);
        platform::SceneObject& object = engine.createObject("Button");
        button = &object.addComponent<PushButton>();
        disabledLook = &object.createChild("Disabled").addComponent<platform::Image>();
        button->m_disableImage = disabledLook;
        sounds = &engine.createObject("Sounds").addComponent<UISounds>();
        button->onClick.add([this] { ++clicks; });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
    float scale() const { return button->transform().localScale().x; }
    // Sends down, up and click in that order with no frame between them, so a squeeze has no time
    // to show. Tests that look at the held state send the events themselves.
    void click() {
        platform::PointerEventData data;
        button->onPointerDown(data);
        button->onPointerUp(data);
        button->onPointerClick(data);
    }
};
} // namespace

TEST_F(PushButtonTest, PressSqueezesReleaseAndClickBounceBack) {
    platform::PointerEventData data;
    button->onPointerDown(data);
    frames(10);
    EXPECT_FLOAT_EQ(scale(), 0.85f);
    button->onPointerUp(data);
    button->onPointerClick(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds->clickCount(), 1);
    // Two frames catch the bounce above 1, and ten more let it settle.
    frames(2);
    EXPECT_GT(scale(), 1.0f) << "the click overshoots";
    frames(10);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PushButtonTest, InvokeOnClickIsSilentAndResetDropsListeners) {
    button->InvokeOnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds->clickCount(), 0);
    frames(3);
    EXPECT_EQ(scale(), 1.0f) << "no animation either";
    button->ResetOnClick();
    click();
    // Still the 1 from InvokeOnClick: the pointer click found no listener. The sound belongs to
    // the pointer click and not to the listener list, so it counts all the same.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds->clickCount(), 1) << "the click itself still sounds";
}

TEST_F(PushButtonTest, NotInteractableIgnoresPointersAndShowsItsDisabledLook) {
    EXPECT_FALSE(disabledLook->sceneObject().activeSelf());
    // Starts as true so that the false checked below can come only from the callback.
    bool reported = true;
    button->onInteractableChange.add([&](bool v) { reported = v; });
    button->setInteractable(false);
    EXPECT_FALSE(reported);
    EXPECT_TRUE(disabledLook->sceneObject().activeSelf());
    click();
    frames(10);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    button->setInteractable(true);
    EXPECT_FALSE(disabledLook->sceneObject().activeSelf());
    click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PushButtonTest, HoldingRepeatsTheClickAfterTheDelay) {
    // 0.125 is exact in binary, so four frames add up to the 0.5 s delay without rounding.
    engine.time().targetFrameRate = 8; // frames of exactly 0.125 s
    button->m_repeatOnHold = true;
    button->m_holdDelay = 0.5f;
    button->m_holdFrequency = 0.2f;
    platform::PointerEventData data;
    button->onPointerDown(data);
    frames(3);
    EXPECT_EQ(clicks, 0);
    frames(1); // the hold delay is reached: the first repeat comes at once
    EXPECT_EQ(clicks, 1);
    frames(4); // then one every frequency
    // One frame (0.125 s) is short of the 0.2 s frequency and two (0.25 s) are past it, so four
    // frames bring two repeats: 1 + 2 = 3.
    EXPECT_EQ(clicks, 3);
    button->onPointerUp(data);
    EXPECT_FALSE(button->isHolding());
    frames(4);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PushButtonTest, IdleAnimationsRunOnlyWhileInteractable) {
    auto& shine = button->sceneObject().createChild("Shine").addComponent<platform::Image>();
    button->m_shineImage = &shine;
    button->m_isShining = true;
    button->m_shineDuration = 0.5f;
    button->m_isBouncing = true;
    button->m_bounceDuration = 0.5f;
    button->m_bouncePauseDuration = 0.5f;
    // The idle settings were made after the button was built; switching it off and on enables it
    // again with them in place.
    button->sceneObject().setActive(false);
    button->sceneObject().setActive(true);
    frames(15);
    EXPECT_GT(scale(), 1.01f);
    EXPECT_GT(shine.alpha(), 0.5f);
    button->setInteractable(false);
    // Both values are back at rest within the call, before a frame runs. The frames below then
    // show that nothing keeps animating.
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(shine.alpha(), 0.0f);
    frames(15);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(shine.alpha(), 0.0f);
}

TEST_F(PushButtonTest, ShowAndHideFadeTheCanvasGroup) {
    auto& group = button->sceneObject().addComponent<platform::CanvasGroup>();
    button->m_canvasGroup = &group;
    button->Hide(0.25f);
    // Five frames must end inside the 0.25 s fade and fifteen more must outlast it, so both counts
    // depend on the engine's frame time.
    frames(5);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    frames(15);
    EXPECT_FALSE(button->sceneObject().activeSelf());
    // A zero duration shows the button at once, with no frame needed.
    button->Show(0);
    EXPECT_TRUE(button->sceneObject().activeSelf());
    EXPECT_EQ(group.alpha(), 1.0f);
}

TEST_F(PushButtonTest, OnlyOneSoundsSingletonPerScene) {
    auto& second = engine.createObject("MoreSounds").addComponent<UISounds>();
    EXPECT_EQ(UISounds::singleton(), sounds);
    EXPECT_TRUE(second.isDestroying());
    engine.runFrame();
    UISounds::PlayClickSound();
    EXPECT_EQ(sounds->clickCount(), 1);
}

TEST_F(PushButtonTest, ADestroyedButtonTakesItsAnimationsWithIt) {
    button->m_isBouncing = true;
    button->sceneObject().setActive(false);
    button->sceneObject().setActive(true);
    platform::PointerEventData data;
    button->onPointerDown(data);
    frames(2);
    button->onPointerUp(data); // the release animation calls back into the button
    engine.destroy(button->sceneObject());
    // Long enough for a surviving animation to call into the destroyed button; afterwards no tween
    // at all may be left.
    frames(20);
    EXPECT_EQ(tweens.liveCount(), 0);
}
