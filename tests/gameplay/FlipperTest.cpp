// Flippers driven through the real touch path: the drag pad's press and release reach the
// flipper through the shared signals, the side comes from where the press began, and the
// kinematic body follows the swing.
#include "tests/support/UITestSupport.h"

#include "gameplay/Flipper.h"
#include "input/InputManager.h"
#include "input/MobileInputs.h"
#include "input/OptimizedShotAreaEvent.h"
#include "input/ShotArea.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shared/ActionEvent.h"

#include <gtest/gtest.h>

using namespace platform;
using Game::Flipper;
using Game::FlipperInput;

namespace {

// The main scene's input chain and one flipper per side (plus one that follows every press).
// Frames last 0.02 s, one physics step each.
struct FlipperScene : corvel::test::UIEngine {
    Physics2D& physics = engine.addSystem<Physics2D>();
    std::shared_ptr<Game::ActionEvent> pressSignal = std::make_shared<Game::ActionEvent>();
    std::shared_ptr<Game::ActionEvent> releaseSignal = std::make_shared<Game::ActionEvent>();
    Canvas& ui = canvas();
    MobileJoyPad::ShotArea& area = ui.sceneObject().createChild("Pad").addComponent<MobileJoyPad::ShotArea>();
    Flipper* left = nullptr;
    Flipper* right = nullptr;
    Flipper* all = nullptr;

    FlipperScene() {
        engine.time().targetFrameRate = 50;
        RectTransform::of(area.sceneObject()).stretchToParent();
        auto& inputs = area.sceneObject().addComponent<Game::MobileInputs>();
        inputs.setShotArea(&area);
        auto& signals = area.sceneObject().addComponent<Game::OptimizedShotAreaEvent>();
        signals.setShotArea(&area);
        signals.setOnPress(pressSignal);
        signals.setOnRelease(releaseSignal);
        auto& manager = engine.createObject("Input").addComponent<Game::InputManager>();
        manager.setMobileInputs(&inputs);
        manager.setCanvas(&ui);
        left = &flipper("Left", FlipperInput::Left, -5);
        right = &flipper("Right", FlipperInput::Right, 5);
        all = &flipper("All", FlipperInput::All, 0);
        engine.runFrame();
    }
    Flipper& flipper(const char* name, FlipperInput side, float x) {
        Engine::BuildScope build(engine);
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition({x, 0});
        o.transform().setRotation(-20);
        auto& body = o.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        o.addComponent<BoxCollider2D>(Vector2{4, 0.5f});
        auto& f = o.addComponent<Flipper>();
        f.m_body = &body;
        f.m_onPress = pressSignal;
        f.m_onRelease = releaseSignal;
        f.m_flipperInput = side;
        f.m_maxAngle = 30;
        return f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
};

TEST(Flipper, HeldFromRestRisesInTwoTenthsAndFromHalfwayFallsBackInATenth) {
    FlipperScene s;
    s.press({200, 900}); // left half
    EXPECT_TRUE(s.left->trigger());
    EXPECT_FALSE(s.right->trigger());
    EXPECT_TRUE(s.all->trigger());
    s.frames(9); // 10 frames of 0.02 s held at speed 5
    EXPECT_NEAR(s.left->timer(), 1.0f, 1e-4f);
    EXPECT_EQ(s.right->timer(), 0.0f);
    // The body follows one step behind the frame's target and ends at the raised angle.
    s.frames(2);
    auto* body = s.left->sceneObject().getComponent<Rigidbody2D>();
    EXPECT_NEAR(body->rotation(), 30.0f, 0.05f);

    s.release({200, 900});
    EXPECT_FALSE(s.left->trigger());
    s.frames(9); // the full way back takes as long as the way up
    EXPECT_NEAR(s.left->timer(), 0.0f, 1e-4f);
    s.frames(2);
    EXPECT_NEAR(body->rotation(), -20.0f, 0.05f) << "back at rest";

    // Released at timer 0.5: at rest again after 0.1 s.
    s.press({200, 900});
    s.frames(4);
    ASSERT_NEAR(s.left->timer(), 0.5f, 1e-4f);
    s.release({200, 900});
    s.frames(4); // five frames with the release's own
    EXPECT_NEAR(s.left->timer(), 0.0f, 1e-4f);
}

TEST(Flipper, APressSoonAfterTheLastSwingsSlowerInProportionToTheTimeBetween) {
    FlipperScene s;
    s.left->m_rechargeSeconds = 1;
    // Frames of 0.02 s from one press to the next; the first press comes long after any other.
    struct Case {
        int framesBetween;
        float power;
    };
    const Case cases[] = {{0, 1.0f}, {25, 0.5f}, {5, Flipper::MinSwingPower}, {50, 1.0f}, {100, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBetween);
        if (c.framesBetween > 0) s.frames(c.framesBetween - 2); // the press and its release take a frame each
        s.press({200, 900});
        EXPECT_NEAR(s.left->swingPower(), c.power, 1e-3f);
        s.release({200, 900});
    }
    // A half swing rises at half the speed: half way up after 0.2 s, at the top after 0.4 s.
    s.frames(23);
    s.press({200, 900});
    ASSERT_NEAR(s.left->swingPower(), 0.5f, 1e-3f);
    s.frames(9);
    EXPECT_NEAR(s.left->timer(), 0.5f, 1e-3f);
    s.frames(10);
    EXPECT_NEAR(s.left->timer(), 1.0f, 1e-4f);
    s.release({200, 900});

    // Without a recharge time every swing is full, however soon it comes.
    for (int i = 0; i < 3; ++i) {
        s.press({900, 900});
        EXPECT_EQ(s.right->swingPower(), 1.0f);
        s.release({900, 900});
    }
}

TEST(Flipper, SideComesFromWherePressBeganAndTheMiddleDrivesNeither) {
    FlipperScene s;
    s.press({540, 900}); // exactly half of 1080
    EXPECT_FALSE(s.left->trigger());
    EXPECT_FALSE(s.right->trigger());
    EXPECT_TRUE(s.all->trigger());
    s.release({540, 900});

    s.press({900, 900});
    EXPECT_TRUE(s.right->trigger());
    EXPECT_FALSE(s.left->trigger());
    // Dragged over to the left half, the release still clears the right flipper.
    s.move({100, 900});
    s.release({100, 900});
    EXPECT_FALSE(s.right->trigger());
    EXPECT_FALSE(s.all->trigger());
}

// Two thumbs: each flipper follows the fingers on its own half, whichever went down first.
TEST(Flipper, TwoFingersHoldBothFlippersAndEachLiftLowersOnlyItsOwn) {
    struct Case {
        const char* name;
        bool leftFirst;      // which thumb goes down first
        bool liftFirstThumb; // which thumb lifts first
    };
    const Case cases[] = {{"left then right, left lifts", true, true},
                          {"left then right, right lifts", true, false},
                          {"right then left, right lifts", false, true},
                          {"right then left, left lifts", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlipperScene s;
        const Vector2 leftAt{200, 900}, rightAt{900, 900};
        const Vector2 first = c.leftFirst ? leftAt : rightAt, second = c.leftFirst ? rightAt : leftAt;
        s.press(first, 0);
        s.press(second, 1);
        EXPECT_TRUE(s.left->trigger());
        EXPECT_TRUE(s.right->trigger());
        s.frames(12);
        EXPECT_NEAR(s.left->sceneObject().getComponent<Rigidbody2D>()->rotation(), 30.0f, 0.05f);
        EXPECT_NEAR(s.right->sceneObject().getComponent<Rigidbody2D>()->rotation(), 30.0f, 0.05f);

        const bool leftLifts = c.leftFirst == c.liftFirstThumb;
        s.release(c.liftFirstThumb ? first : second, c.liftFirstThumb ? 0 : 1);
        EXPECT_EQ(s.left->trigger(), !leftLifts);
        EXPECT_EQ(s.right->trigger(), leftLifts);
        EXPECT_TRUE(s.all->trigger()) << "a finger is still down";
        s.release(c.liftFirstThumb ? second : first, c.liftFirstThumb ? 1 : 0);
        EXPECT_FALSE(s.left->trigger());
        EXPECT_FALSE(s.right->trigger());
        EXPECT_FALSE(s.all->trigger());
    }
}

// Two fingers on one half: the flipper stays up until the last of them lifts.
TEST(Flipper, TwoFingersOnOneHalfHoldUntilBothLift) {
    FlipperScene s;
    s.press({100, 900}, 0);
    s.press({300, 900}, 1);
    s.release({100, 900}, 0);
    EXPECT_TRUE(s.left->trigger());
    s.release({300, 900}, 1);
    EXPECT_FALSE(s.left->trigger());
    EXPECT_FALSE(s.right->trigger());
}

TEST(Flipper, AnInvalidSideLogsTheErrorOnEverySignalAndKeepsItsTrigger) {
    FlipperScene s;
    LogCapture log;
    s.left->m_flipperInput = static_cast<FlipperInput>(7);
    EXPECT_THROW(s.left->IsInputDown(s.left->m_flipperInput), std::invalid_argument);
    s.press({200, 900});
    s.release({200, 900});
    EXPECT_EQ(log.count("Invalid flipperInput in Left"), 2);
    EXPECT_FALSE(s.left->trigger());
}

TEST(Flipper, RestRotationIsLeftAloneUntilTheTargetTurns) {
    EXPECT_TRUE(Flipper::isIdentity(0.01f));
    EXPECT_FALSE(Flipper::isIdentity(1));
    Flipper raisedAboutBack;
    raisedAboutBack.m_maxAngle = 30;
    raisedAboutBack.m_angleAxis = Game::Vector3Direction::Back;
    EXPECT_FLOAT_EQ(raisedAboutBack.rotationAngle(), -30.0f) << "raised about Back is -30";
    EXPECT_NEAR(Flipper::blendRotations(-20, raisedAboutBack.rotationAngle(), 0.5f), -25.0f, 1e-3f);
}

} // namespace
